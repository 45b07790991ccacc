"""The career's screens: the calendar of the month's days, the item-unlocked screen and the
career day's panel, made from the Timer panel's parts rebound to the career."""
from playscenes.kitchen import BUTTON_ROWS, BUTTON_SIZE, BUTTON_X, BUTTON_Y, buttons, card, closing, feedback, top_bar, tray
from playscenes.parts import BROWN, GOLD, label, node, pop, texture, tween
from playscenes.timer import timer_panel

# ----------------------------------------------------------------------------- career calendar

MONTHS = ["January", "February", "March", "April", "May", "June", "July", "August", "September", "October",
          "November", "December"]
DAYS_IN_MONTHS = [31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31]
DAYS_OFF_EVERY = 7
PAGE_Y = 30
CELL_STEP = (80, 88)
FIRST_CELL = (-240, 100)  # page-local centre of day 1; weeks of seven days run in rows


def cell_position(day):
    row, column = divmod(day - 1, DAYS_OFF_EVERY)
    return FIRST_CELL[0] + CELL_STEP[0] * column, FIRST_CELL[1] - CELL_STEP[1] * row


def month_page(name, days):
    """One month: its name in the header, the day numbers, the closed days off, and the cells
    that the calendar activates (a worked day's stamp, or today's marker)."""
    def number(day):
        x, y = cell_position(day)
        return node(str(day), (x - 19, y + 23), [label(str(day), 22, 6, color=BROWN, outline=None)])

    def cell(day):
        return node(str(day), cell_position(day), [
            texture("ui/calendar_day_done", 72, 80, 4),
            tween("TweenScale", [1, 1], [1.12, 1.12], 0.55, "easeInOut", style="pingPong"),
            {"type": "ButtonWidget", "onClick": [
                {"target": "CalenderScene", "type": "CalenderScene", "method": "DayBtnClicked"}]},
            {"type": "BoxCollider", "enabled": False},
        ], active=False)

    closed = [node(str(day), cell_position(day), [texture("ui/calendar_day_off", 72, 80, 3)])
              for day in range(DAYS_OFF_EVERY, days + 1, DAYS_OFF_EVERY)]
    return node(name, (0, PAGE_Y), [texture("ui/calendar_page", 640, 720, 2)], [
        node("Title", (0, 266), [label(name, 52, 5, effectSize=5)]),
        node("closed", children=closed),
        node("days", children=[cell(day) for day in range(1, days + 1)]),
        node("numbers", children=[number(day) for day in range(1, days + 1)]),
    ], active=False)


def back_button(panel, behaviour):
    return node("BackBtn", (-290, 560), [
        {"type": "SpriteWidget", "spriteName": "button_back", "width": 128, "height": 128, "depth": 15},
        {"type": "ButtonWidget", "normalSprite": "button_back", "pressedSprite": "button_back_pressed",
         "onClick": [{"target": panel, "type": behaviour, "method": "BackBtnPressed"}]},
        {"type": "BoxCollider"},
    ])


def calendar():
    behaviour = {
        "type": "CalenderScene",
        "state": "CalenderScene",
        "nextScreens": ["CareerMode", "ItemUnlocked"],
        "currentDay": "ui/calendar_current_day",
        "totalDayLb": "CalenderScene/Day",
        "targetLb": "CalenderScene/Info/Target",
        "timeLb": "CalenderScene/Info/Time",
        "monthsArray": [f"CalenderScene/Months/{name}" for name in MONTHS],
        "months": MONTHS,
    }
    info = node("Info", (0, -474), [texture("ui/calendar_info", 600, 150, 2)], [
        node("TargetIcon", (-222, 0), [texture("ui/icon_coins", 80, 80, 3)]),
        node("TargetCaption", (-96, 30), [label("Target", 28, 3, color=BROWN, outline=None, font="fonts/ui")]),
        node("Target", (-96, -16), [label("30M", 46, 3, color=BROWN, outline=None)]),
        node("TimeIcon", (78, 0), [texture("ui/icon_clock", 80, 80, 3)]),
        node("TimeCaption", (204, 30), [label("Time", 28, 3, color=BROWN, outline=None, font="fonts/ui")]),
        node("Time", (204, -16), [label("01:00", 46, 3, color=BROWN, outline=None)]),
    ])
    children = [
        node("Background", (0, 0), [texture("bg/menu", 720, 1280, 0)]),
        back_button("CalenderScene", "CalenderScene"),
        node("Day", (0, 452), [label("Day   1", 64, 5, effectSize=6), pop(enabled=True)]),
        node("Months", children=[month_page(name, days) for name, days in zip(MONTHS, DAYS_IN_MONTHS)]),
        info,
        node("Hint", (0, -590), [label("Tap today to open the kitchen", 32, 5, effectSize=4)]),
    ]
    return {"templates": [node("CalenderScene", (0, 0), [behaviour], children)]}


# ----------------------------------------------------------------------------- item unlocked

def item_unlocked():
    behaviour = {
        "type": "NewItem",
        "state": "ItemUnlocked",
        "nextScreens": ["CareerMode"],
        "itemNameLb": "ItemUnlocked/Frame/Name",
        "unlockedItem": "ItemUnlocked/Frame/Item",
        "confettiParticle": "ItemUnlocked/Confetti",
    }
    frame = node("Frame", (0, 60), [texture("ui/unlock_frame", 480, 480, 3),
                                    tween("TweenScale", [0, 0], [1, 1], 0.5, "back", enabled=True)], [
        node("Item", (0, 14), [texture("items/13", 140, 160, 4),
                               tween("TweenScale", [1, 1], [1.1, 1.1], 0.8, "easeInOut", 0.5, True, style="pingPong")]),
        node("Name", (0, -150), [label("", 42, 5, effectSize=4)]),
    ])
    continue_button = node("ContinueBtn", (0, -430), [
        {"type": "SpriteWidget", "spriteName": "button_wide", "width": 360, "height": 120, "depth": 10},
        {"type": "ButtonWidget", "normalSprite": "button_wide", "pressedSprite": "button_wide_pressed",
         "onClick": [{"target": "ItemUnlocked", "type": "NewItem", "method": "ContinuedButtonClicked"}]},
        {"type": "BoxCollider"},
        pop(0.6, True),
    ], [node("Caption", (0, 6), [label("Continue", 46, 11, effectSize=4)])])
    children = [
        node("Background", (0, 0), [texture("bg/menu", 720, 1280, 0)]),
        node("Rays", (0, 74), [texture("fx/rays", 640, 640, 1, alpha=0.75),
                               tween("TweenRotation", [0, 0, 0], [0, 0, -360], 24, enabled=True, style="loop")],
             scale=(1.35, 1.35)),
        node("Title", (0, 430), [label("New item unlocked!", 56, 5, color=GOLD, effectSize=6), pop(0.2, True)]),
        frame,
        node("Subtitle", (0, -278), [label("It joins your kitchen today", 32, 5, effectSize=4), pop(0.4, True)]),
        continue_button,
        node("Sparkles", (0, 74), [{
            "type": "ParticleBurst", "textures": ["fx/sparkle"], "count": 16, "lifetime": 1.6, "speedMin": 120,
            "speedMax": 320, "direction": 90, "spread": 360, "gravity": [0, -60, 0], "sizeMin": 0.6, "sizeMax": 1.2,
            "fadeTime": 0.6, "depth": 6,
        }]),
        node("Confetti", (0, 560), [{
            "type": "ParticleBurst",
            "textures": [f"fx/confetti_{c}" for c in ("red", "yellow", "green", "blue", "pink")],
            "count": 70, "lifetime": 2.4, "speedMin": 250, "speedMax": 700, "direction": 270, "spread": 140,
            "gravity": [0, -500, 0], "sizeMin": 0.8, "sizeMax": 1.3, "fadeTime": 0.6, "depth": 70,
        }], active=False),
    ]
    return {"templates": [node("ItemUnlocked", (0, 0), [behaviour], children)]}


# ----------------------------------------------------------------------------- career day

# Buttons of the items that can still be locked get a locked stand-in beneath them, shown
# while the career panel hides the button.
LOCKABLE_ITEMS = range(6, 19)


def rehome(value, panel, behaviour):
    """The Timer panel's parts bound to another panel: node paths under "TimerMode" move under
    `panel` and bindings to the Timer's behaviour go to `behaviour`."""
    if isinstance(value, dict):
        return {key: (behaviour if key == "type" and item == "Gameplay_Burger" else rehome(item, panel, behaviour))
                for key, item in value.items()}
    if isinstance(value, list):
        return [rehome(item, panel, behaviour) for item in value]
    if isinstance(value, str) and (value == "TimerMode" or value.startswith("TimerMode/")):
        return panel + value[len("TimerMode"):]
    return value


def hand():
    """The hint's pointing hand, fingertip on its button, nudging towards it."""
    return node("hand", (50, -62), [
        texture("ui/hand", 150, 160, 25),
        tween("TweenPosition", [50, -62], [60, -74], 0.45, "easeInOut", enabled=True, style="pingPong"),
    ], active=False)


def career_buttons():
    row = rehome(buttons(), "CareerMode", "GameplayCareerMode")
    for button in row["children"]:
        if int(button["name"]) <= 12:
            button["children"].append(hand())
    return row


def locked_stand_ins():
    positions = {item: (BUTTON_X[column], BUTTON_Y[r])
                 for r, items in enumerate(BUTTON_ROWS) for column, item in enumerate(items)}
    return node("Locks", children=[
        node(str(item), positions[item], [texture("ui/item_frame", BUTTON_SIZE, BUTTON_SIZE, 18, alpha=0.45)],
             [node("Badge", (0, 0), [texture("ui/lock", 54, 63, 19)])])
        for item in LOCKABLE_ITEMS
    ])


def career_panel():
    behaviour = rehome(timer_panel()["templates"][0]["components"][0], "CareerMode", "GameplayCareerMode")
    for timer_only in ("addedtimeLb", "goLb", "targetAchievedLb", "timeoutLb", "highlightedImage"):
        del behaviour[timer_only]
    behaviour.update({
        "type": "GameplayCareerMode",
        "state": "CareerMode",
        "dayLb": "CareerMode/Day",
        "endServiceLb": "CareerMode/EndService",
        "burgerItems": [f"CareerMode/Buttons/{n}" for n in range(3, 13)],
        "adonsItems": [f"CareerMode/Buttons/{n}" for n in range(13, 19)],
        "highlightImage": "CareerMode/StartHighlight",
    })
    feedback_nodes = [n for n in feedback() if n["name"] != "AddedTime"]
    closing_nodes = [n for n in closing() if n["name"] in ("Overlay", "Expression")]
    end_service = node("EndService", (0, 330), [label("End of service!", 64, 46, color=GOLD, effectSize=6),
                                                 pop(enabled=True)], active=False)
    children = [
        node("Background", (0, 0), [texture("bg/kitchen", 720, 1280, 0)]),
        top_bar(),
        node("Day", (200, 530), [label("Day  1", 44, 31, effectSize=5)]),
        card(),
        rehome(tray(), "CareerMode", "GameplayCareerMode"),
        node("PieceTemplate", (0, 0), [texture("items/1", 260, 80, 12)], active=False),
        locked_stand_ins(),
        career_buttons(),
    ] + feedback_nodes + closing_nodes[:1] + [end_service] + closing_nodes[1:]
    return {"templates": [node("CareerMode", (0, 0), [behaviour], children)]}
