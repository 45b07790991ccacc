#!/usr/bin/env python3
"""Writes the play screens' scene templates under assets/scenes/game/: TimerMode.json,
MakerMode.json, ScoreBoard.json, and the career's CalenderScene.json, ItemUnlocked.json and
CareerMode.json.

    tools/play-scenes.py            rewrites the files
    tools/play-scenes.py --check    exits 1 when a file differs from what it would write

The order card's burger sets are listed in BURGER_SETS, easiest first: the career draws
only among the first 4, 11, 16 or 19 of them by difficulty, and the Timer round never draws
the last one. Layout units: 720 x 1280, origin at the centre of the screen, y up.
"""
import json
import sys
from pathlib import Path

ROOT = Path(__file__).resolve().parent.parent
SCENES = ROOT / "assets" / "scenes" / "game"

# (fillings, add-ons) per burger set, by difficulty: never fewer pieces than the set before.
# The first four have no add-on slots (all that the career's first days draw); add-on counts
# are 0, 1, 2 or 4 so that the tray can place them.
BURGER_SETS = [
    (1, 0), (2, 0), (2, 0), (3, 0),
    (2, 1), (3, 0), (3, 1), (2, 2), (4, 0), (3, 1), (3, 2),
    (4, 1), (5, 0), (4, 2), (5, 1), (3, 4),
    (5, 2), (6, 1), (4, 4),
    (6, 2), (5, 4), (6, 4),
]

BROWN = "#4A2A14"
WHITE = "#FFFFFF"
GOLD = "#FFD54A"
GREEN = "#9BE05A"
BOLD = "fonts/ui-bold"


def node(name, position=None, components=None, children=None, active=True, scale=None):
    result = {"name": name}
    if not active:
        result["active"] = False
    if position is not None:
        result["position"] = list(position)
    if scale is not None:
        result["scale"] = list(scale)
    if components:
        result["components"] = components
    if children:
        result["children"] = children
    return result


def texture(path, width, height, depth, **extra):
    return {"type": "TextureWidget", "mainTexture": path, "width": width, "height": height, "depth": depth, **extra}


def label(text, size, depth, color=WHITE, outline=BROWN, font=BOLD, **extra):
    result = {"type": "Label", "text": text, "fontSize": size, "font": font, "depth": depth, "color": color}
    if outline:
        result.update({"effect": "outline", "effectColor": outline, "effectSize": 4})
    result.update(extra)
    return result


def tween(kind, start, end, duration, ease="linear", delay=0, enabled=False, **extra):
    result = {"type": kind, "enabled": enabled, "from": start, "to": end, "duration": duration, "ease": ease}
    if delay:
        result["delay"] = delay
    result.update(extra)
    return result


def pop(delay=0, enabled=False):
    """A pop-in; enabled, it plays when its node first shows (once per panel copy)."""
    return tween("TweenScale", [0, 0], [1, 1], 0.25, "back", delay, enabled)


# ----------------------------------------------------------------------------- order card

CARD_POSITION = (-190, 236)
BURGER_COLUMN_X = -48
ADON_COLUMN_X = 88
CARD_TOP, CARD_BOTTOM = 138, -196  # card-local centres of the highest and lowest icon


def burger_set(index, fillings, adons):
    """One order layout: the buns, the filling slots and the add-on slots on the card."""
    rows = fillings + 2
    step = min(56, (CARD_TOP - CARD_BOTTOM) / (rows - 1))
    top = (CARD_TOP + CARD_BOTTOM) / 2 + step * (rows - 1) / 2
    y = [round(top - step * row, 1) for row in range(rows)]  # row 0 the top bun
    size = 64 if rows <= 6 else 58

    def icon(name, item, row, delay):
        return node(name, (BURGER_COLUMN_X, y[row]), [texture(f"cards/{item}", size, size, 4), pop(delay)])

    # Fillings are stacked from the bottom bun up, so the first filling sits right above it.
    slots = [icon(f"slot{k}", 3, rows - 2 - k, 0.05 * (k + 1)) for k in range(fillings)]
    adon_step = 66
    adon_top = (CARD_TOP + CARD_BOTTOM) / 2 + adon_step * (adons - 1) / 2
    drinks = [
        node(f"slot{k}", (ADON_COLUMN_X, round(adon_top - adon_step * k, 1)),
             [texture(f"cards/{13 + k}", 60, 60, 4), pop(0.1 + 0.05 * k)])
        for k in range(adons)
    ]
    return node(f"Set{index:02d}", active=False, children=[
        icon("1", 1, rows - 1, 0),
        icon("2", 2, 0, 0.05 * (fillings + 1)),
        node("burger", children=slots),
        node("drinks", children=drinks),
    ])


def card():
    ticks = [
        node("BurgerDone", (BURGER_COLUMN_X + 52, CARD_TOP + 14), [texture("ui/check", 56, 56, 6)], active=False),
        node("AdonsDone", (ADON_COLUMN_X + 30, CARD_TOP + 14), [texture("ui/check", 56, 56, 6)], active=False),
        node("OrderDone", (0, -20), [texture("ui/check", 150, 150, 7), pop()], active=False),
    ]
    sets = [burger_set(i, f, a) for i, (f, a) in enumerate(BURGER_SETS)]
    return node("Card", CARD_POSITION, [texture("ui/order_card", 300, 460, 3)],
                [node("Sets", children=sets)] + ticks)


# ----------------------------------------------------------------------------- tray and stack

TRAY_Y = -196
TRAY_SURFACE = 6  # tray-local height of the stack's base
ADON_SLOT = (98, 112)
ADON_GROUPS = [
    [(236, 0)],
    [(-236, 0), (236, 0)],
    [(-284, 0), (284, 0), (-186, 0), (186, 0)],
]


def tray(panel="TimerMode"):
    slide_away = tween("TweenPosition", [0, 0], [900, 0], 0.4, "easeIn", onFinished=[
        {"target": f"{panel}/TrayHome/Tray", "type": "TweenPosition", "method": "ResetToBeginning"},
        {"target": f"{panel}/TrayHome", "type": "TweenPosition", "method": "ResetToBeginning"},
        {"target": f"{panel}/TrayHome", "type": "TweenPosition", "method": "PlayForward"},
    ])
    # The empty tray comes back from the left once the next order is on the card.
    come_back = tween("TweenPosition", [-900, TRAY_Y], [0, TRAY_Y], 0.35, "easeOut", delay=0.65)
    throw_away = tween("TweenScale", [1, 1], [0.05, 0.05], 0.25, "easeIn")
    side_y = TRAY_SURFACE + ADON_SLOT[1] / 2 - 4
    groups = [
        node(f"Adons{len(slots)}", (0, TRAY_SURFACE), children=[
            node(f"slot{k}", (x, side_y - TRAY_SURFACE),
                 [texture("items/13", ADON_SLOT[0], ADON_SLOT[1], 12)], active=False)
            for k, (x, _) in enumerate(slots)
        ])
        for slots in ADON_GROUPS
    ]
    return node("TrayHome", (0, TRAY_Y), [come_back], [
        node("Tray", (0, 0), [texture("ui/tray", 660, 150, 10), slide_away], [
            node("Burger", (0, TRAY_SURFACE), [{"type": "Widget", "width": 0, "height": 0}, throw_away,
                                               {"type": "NodeAnimation"}]),
            node("Adons", (0, TRAY_SURFACE), [{"type": "Widget", "width": 0, "height": 0}, throw_away]),
        ] + groups),
    ])


# ----------------------------------------------------------------------------- item buttons

BUTTON_ROWS = [[1, 2, 3, 4, 5, 6], [7, 8, 9, 10, 11, 12], [13, 14, 15, 16, 17, 18]]
BUTTON_X = [-295, -177, -59, 59, 177, 295]
BUTTON_Y = [-330, -450, -570]
BUTTON_SIZE = 112


def item_button(item, x, y, panel, behaviour):
    adon = item >= 13
    frame = "adon_frame" if adon else "item_frame"
    handler = "AdonsItemClicked" if adon else "IngredientsItemClicked"
    return node(str(item), (x, y), [
        {"type": "SpriteWidget", "spriteName": frame, "width": BUTTON_SIZE, "height": BUTTON_SIZE, "depth": 20},
        {"type": "ButtonWidget", "normalSprite": frame, "pressedSprite": frame + "_pressed",
         "onClick": [{"target": panel, "type": behaviour, "method": handler, "passOwnNode": True}]},
        {"type": "BoxCollider"},
    ], [node("Picture", (0, 2), [texture(f"cards/{item}", 84, 84, 21)])])


def buttons(panel="TimerMode", behaviour="Gameplay_Burger"):
    return node("Buttons", children=[
        item_button(item, BUTTON_X[column], BUTTON_Y[row], panel, behaviour)
        for row, items in enumerate(BUTTON_ROWS) for column, item in enumerate(items)
    ])


# ----------------------------------------------------------------------------- Timer panel

def top_bar():
    return node("TopBar", (0, 604), children=[
        node("Coin", (-318, 0), [texture("fx/coin", 48, 48, 30)]),
        # Pinned at its right edge, the score grows leftwards as it pulses, away from the "/".
        node("Score", (-177, 0), [label("0", 44, 31, width=110, height=56, alignment="right", pivot=[1, 0.5]),
                                  tween("TweenScale", [1.5, 1.5], [1, 1], 0.35, "back")]),
        node("Slash", (-164, -2), [label("/", 34, 31)]),
        node("Target", (-112, -2), [label("50", 34, 31, color=GOLD, width=80, height=48, alignment="left")]),
        node("Timer", (48, 0), [label("00:40", 50, 31, width=170, height=60),
                                tween("TweenScale", [1.35, 1.35], [1, 1], 0.3, "back")]),
        node("Goal", (244, 0), [label("Goal: 50M", 32, 31, width=200, height=48)]),
    ])


def feedback():
    return [
        node("ScoreAdd", (-200, 520), [
            label("", 56, 32, color=GOLD, alpha=0),
            tween("TweenAlpha", 1, 0, 0.45, delay=0.6),
            tween("TweenPosition", [-200, 500], [-200, 548], 0.6, "easeOut"),
            tween("TweenScale", [0.4, 0.4], [1, 1], 0.35, "back"),
        ]),
        node("AddedTime", (48, 530), [
            label("", 44, 32, color=GREEN, alpha=0),
            tween("TweenAlpha", 1, 0, 0.5, delay=0.7),
            tween("TweenPosition", [48, 500], [48, 542], 0.6, "easeOut"),
        ]),
        node("CoinBurst", (0, 0), [{
            "type": "ParticleBurst", "textures": ["fx/coin"], "count": 18, "lifetime": 1.1, "speedMin": 260,
            "speedMax": 620, "direction": 270, "spread": 150, "gravity": [0, -900, 0], "sizeMin": 0.45,
            "sizeMax": 0.75, "fadeTime": 0.35, "depth": 50,
        }], active=False),
        node("StartHighlight", (BUTTON_X[0], BUTTON_Y[0]), [
            texture("fx/start_highlight", 170, 170, 22, alpha=0),
            tween("TweenAlpha", 1, 0, 0.9, "easeIn"),
        ]),
    ]


def closing():
    return [
        node("Overlay", (0, 0), [texture("fx/overlay", 720, 1280, 40, alpha=0.7),
                                 tween("TweenAlpha", 0.7, 0, 0.8, "easeOut")]),
        node("Go", (0, 140), [
            label("", 180, 45, color=GOLD, effectSize=8),
            tween("TweenScale", [2.2, 2.2], [1, 1], 0.35, "back"),
            tween("TweenAlpha", 1, 0, 0.3, "easeIn", delay=0.45),
        ], active=False),
        node("TargetAchieved", (0, 300), [label("Target reached!", 64, 46, color=GOLD, effectSize=6),
                                          pop(enabled=True)], active=False),
        node("Timeout", (0, 300), [label("Time's up!", 72, 46, color=WHITE, effectSize=6), pop(enabled=True)], active=False),
        node("Expression", (0, 130), [label("", 76, 46, effectSize=6), pop(0.3, True)], active=False),
    ]


def timer_panel():
    behaviour = {
        "type": "Gameplay_Burger",
        "state": "TimerMode",
        "timerLb": "TimerMode/TopBar/Timer",
        "targetLb": "TimerMode/TopBar/Target",
        "scoreLb": "TimerMode/TopBar/Score",
        "goalLb": "TimerMode/TopBar/Goal",
        "scoreAddLb": "TimerMode/ScoreAdd",
        "expressionLb": "TimerMode/Expression",
        "addedtimeLb": "TimerMode/AddedTime",
        "goLb": "TimerMode/Go",
        "targetAchievedLb": "TimerMode/TargetAchieved",
        "timeoutLb": "TimerMode/Timeout",
        "burger": "TimerMode/TrayHome/Tray/Burger",
        "tray": "TimerMode/TrayHome/Tray",
        "adonsParent": "TimerMode/TrayHome/Tray/Adons",
        "itemTxt": "TimerMode/PieceTemplate",
        "availableItems": [f"cards/{n}" for n in range(3, 13)],
        "availableAdons": [f"cards/{n}" for n in range(13, 19)],
        "burgerSets": [f"TimerMode/Card/Sets/Set{i:02d}" for i in range(len(BURGER_SETS))],
        "adonsPositions": [f"TimerMode/TrayHome/Tray/Adons{len(g)}" for g in ADON_GROUPS],
        "itemsColliders": [f"TimerMode/Buttons/{n}" for n in range(1, 19)],
        "coinParticles": "TimerMode/CoinBurst",
        "ticks": ["TimerMode/Card/BurgerDone", "TimerMode/Card/AdonsDone", "TimerMode/Card/OrderDone"],
        "transparentImage": "TimerMode/Overlay",
        "highlightedImage": "TimerMode/StartHighlight",
    }
    children = [
        node("Background", (0, 0), [texture("bg/kitchen", 720, 1280, 0)]),
        top_bar(),
        card(),
        tray(),
        node("PieceTemplate", (0, 0), [texture("items/1", 260, 80, 12)], active=False),
        buttons(),
    ] + feedback() + closing()
    return {"templates": [node("TimerMode", (0, 0), [behaviour], children)]}


# ----------------------------------------------------------------------------- Maker panel

MAKER = "MakerMode"
BAR_X, BAR_Y = 290, 560  # the button bar's corner; the back button mirrors it
MAKER_TOOL_X, MAKER_TOOL_Y = 262, 24  # delete and bell, either side of the stack


def round_button(name, position, sprite, clicks, depth=20, components=()):
    """A 128-unit round button of the ui sprites with its pressed twin and a click pop."""
    return node(name, position, [
        {"type": "SpriteWidget", "spriteName": sprite, "width": 128, "height": 128, "depth": depth},
        {"type": "ButtonWidget", "normalSprite": sprite, "pressedSprite": sprite + "_pressed", "onClick": clicks},
        {"type": "BoxCollider"},
        tween("TweenScale", [0.8, 0.8], [1, 1], 0.3, "back"),
        *components,
    ])


def click(target, behaviour, method):
    return {"target": target, "type": behaviour, "method": method}


def click_pop(target):
    return [click(target, "TweenScale", "ResetToBeginning"), click(target, "TweenScale", "PlayForward")]


def button_bar(panel, behaviour):
    """The screen's back button and its bar: the menu button slides home and sound out."""
    bar = f"{panel}/ButtonBar"

    def bar_button(name, sprite, clicks, slide_to, depth=14):
        slide = tween("TweenPosition", [BAR_X, BAR_Y], [BAR_X, slide_to], 0.3, "easeOut")
        if name == "HomeBtn":  # the end of one slide unlocks the menu button again
            slide["onFinished"] = [click(bar, "BaseButtonsMenu", "toogleEnable")]
        return round_button(name, (BAR_X, BAR_Y), sprite, clicks, depth, [slide])

    menu = round_button("MenuBtn", (BAR_X, BAR_Y), "button_menu", [click(bar, "BaseButtonsMenu", "OnMenuButtonClicked")], 16)
    return [
        round_button("BackBtn", (-BAR_X, BAR_Y), "button_back", [click(panel, behaviour, "BackBtnPressed")], 14),
        node("ButtonBar", components=[{
            "type": "BaseButtonsMenu", "isBackButtonVisible": True, "isNextButtonVisible": False,
            "MenuButton": f"{bar}/MenuBtn", "HomeButton": f"{bar}/HomeBtn", "SoundButton": f"{bar}/SoundBtn",
            "backButton": f"{panel}/BackBtn",
        }], children=[
            bar_button("HomeBtn", "button_home", [click(bar, "BaseButtonsMenu", "OnHomeButtonClicked"),
                                                  click(panel, behaviour, "HomeBtnPressed")], BAR_Y - 140),
            bar_button("SoundBtn", "button_sound", [click(bar, "BaseButtonsMenu", "OnSoundButtonClicked")], BAR_Y - 280),
            menu,
        ]),
    ]


def bell_ring():
    """The bell swings on its base and settles: a node animation of rotation and scale."""
    swings = [(0, 0, 1), (0.06, 16, 1.12), (0.14, -13, 1.06), (0.22, 9, 1.02), (0.3, -5, 1), (0.38, 2, 1), (0.45, 0, 1)]
    return {"type": "NodeAnimation", "clip": "ring", "animateRotation": True, "animateScale": True,
            "keys": [{"time": t, "rotation": [0, 0, angle], "scale": [size, size, 1]} for t, angle, size in swings]}


def maker_tools():
    """Delete (undo) left of the stack, the serving bell right of it, each with its caption."""
    def tool(name, x, sprite, method, caption, extra_clicks, components=()):
        return [
            round_button(name, (x, MAKER_TOOL_Y), sprite, [click(MAKER, "GameplayBurgerCreator", method)] + extra_clicks,
                         components=components),
            node(name + "Caption", (x, MAKER_TOOL_Y - 84), [label(caption, 30, 31)]),
        ]

    return node("Tools", children=[
        *tool("DeleteBtn", -MAKER_TOOL_X, "button_delete", "DeleteBtnClicked", "Undo", click_pop(f"{MAKER}/Tools/DeleteBtn")),
        *tool("BellBtn", MAKER_TOOL_X, "button_bell", "BellBtnClicked", "Serve",
              [click(f"{MAKER}/Tools/BellBtn", "NodeAnimation", "Play")], [bell_ring()]),
    ])


def bun_highlight(name, column):
    """A glowing ring flashed over the bun button that the stack needs."""
    return node(name, (BUTTON_X[column], BUTTON_Y[0]), [
        texture("fx/start_highlight", 170, 170, 22, alpha=0),
        tween("TweenAlpha", 1, 0, 0.9, "easeIn"),
    ])


def maker_panel():
    behaviour = {
        "type": "GameplayBurgerCreator",
        "state": MAKER,
        "baseButtonsMenu": f"{MAKER}/ButtonBar",
        "burger": f"{MAKER}/TrayHome/Tray/Burger",
        "tray": f"{MAKER}/TrayHome/Tray",
        "adonsParent": f"{MAKER}/TrayHome/Tray/Adons",
        "itemTxt": f"{MAKER}/PieceTemplate",
        "adonsPositions": [f"{MAKER}/TrayHome/Tray/Adons{len(g)}" for g in ADON_GROUPS],
        "itemsColliders": [f"{MAKER}/Buttons/{n}" for n in range(1, 19)],
        "transparentImage": f"{MAKER}/Overlay",
        "highlightImage1": f"{MAKER}/BottomBunHighlight",
        "highlightImage2": f"{MAKER}/TopBunHighlight",
    }
    children = [
        node("Background", (0, 0), [texture("bg/kitchen", 720, 1280, 0)]),
        node("Title", (0, BAR_Y), [label("Burger Maker", 52, 31, effectSize=5)]),
        node("Hint", (0, BAR_Y - 74), [label("Stack any burger, then ring the bell", 30, 31, effectSize=3)]),
        tray(MAKER),
        node("PieceTemplate", (0, 0), [texture("items/1", 260, 80, 12)], active=False),
        maker_tools(),
        buttons(MAKER, "GameplayBurgerCreator"),
        bun_highlight("BottomBunHighlight", 0),
        bun_highlight("TopBunHighlight", 1),
        *button_bar(MAKER, "GameplayBurgerCreator"),
        node("Overlay", (0, 0), [texture("fx/overlay", 720, 1280, 40, alpha=0.7),
                                 tween("TweenAlpha", 0.7, 0, 0.8, "easeOut")]),
    ]
    return {"templates": [node(MAKER, (0, 0), [behaviour], children)]}


# ----------------------------------------------------------------------------- score board

BOARD_Y = 70
ROW_Y = [236, 144, 52, -40, -132]  # board-local centres of the five counter rows
# Draw order: the board's picture, then the confetti, then everything written on the board,
# so the confetti never hides a number.
BOARD_DEPTH, CONFETTI_DEPTH, ON_BOARD_DEPTH = 61, 62, 63
CAPTION_LEFT = -145


def score_row(name, caption, icon, y):
    caption_width = 280
    return [
        node(name + "Icon", (-200, y), [texture(f"ui/{icon}", 64, 64, ON_BOARD_DEPTH)]),
        node(name + "Caption", (CAPTION_LEFT + caption_width / 2, y), [
            label(caption, 34, ON_BOARD_DEPTH, color=BROWN, outline=None, font="fonts/ui", width=caption_width,
                  height=50, alignment="left")]),
        node(name, (130, y), [label("", 44, ON_BOARD_DEPTH, color=BROWN, outline=None, width=200, height=60,
                                    alignment="right")]),
    ]


def score_board():
    rows = []
    # The burger and add-on counters count orders by their last tap: finished with the top
    # bun, or with an add-on (the one that earns the bonus).
    for (name, caption, icon), y in zip([("Trays", "Trays", "icon_tray"), ("Burgers", "Bun finish", "icon_burger"),
                                         ("Adons", "Add-on finish", "icon_adon"), ("Cash", "Cash", "icon_cash"),
                                         ("Coins", "Coins", "icon_coins")], ROW_Y):
        rows += score_row(name, caption, icon, y)
    board = node("Board", (0, BOARD_Y), [texture("ui/scoreboard", 640, 900, BOARD_DEPTH)], [
        node("Title", (0, 388), [label("Takings", 44, ON_BOARD_DEPTH)]),
        *rows,
        node("Money", (0, -243), [label("= 0M", 52, ON_BOARD_DEPTH, color=BROWN, outline=None)]),
        node("TargetCaption", (-60, -344), [label("Target", 30, ON_BOARD_DEPTH, color=BROWN, outline=None,
                                                  font="fonts/ui")]),
        node("Target", (60, -344), [label("", 34, ON_BOARD_DEPTH, color=BROWN, outline=None)]),
        node("Tick", (250, 410), [texture("ui/tick", 160, 160, 64), pop(enabled=True)], active=False),
        node("Cross", (250, 410), [texture("ui/cross", 160, 160, 64), pop(enabled=True)], active=False),
    ])

    def result_button(name, sprite, handler):
        return node(name, (0, -520), [
            {"type": "SpriteWidget", "spriteName": sprite, "width": 150, "height": 150, "depth": 66},
            {"type": "ButtonWidget", "normalSprite": sprite, "pressedSprite": sprite + "_pressed",
             "onClick": [{"target": "ScoreBoard", "type": "ScoreBoard", "method": handler}]},
            {"type": "BoxCollider"},
            pop(0.2, True),
        ], active=False)

    behaviour = {
        "type": "ScoreBoard",
        "state": "ScoreBoard",
        "trayCountLb": "ScoreBoard/Board/Trays",
        "burgerCountLb": "ScoreBoard/Board/Burgers",
        "adonsCountLb": "ScoreBoard/Board/Adons",
        "cashLb": "ScoreBoard/Board/Cash",
        "moneyLb": "ScoreBoard/Board/Money",
        "coinsLb": "ScoreBoard/Board/Coins",
        "targetLb": "ScoreBoard/Board/Target",
        "goodjobTxt": "ScoreBoard/GoodJob",
        "newrecordTxt": "ScoreBoard/NewRecord",
        "replayBtn": "ScoreBoard/Replay",
        "continueBtn": "ScoreBoard/Continue",
        "tick": "ScoreBoard/Board/Tick",
        "cross": "ScoreBoard/Board/Cross",
        "conffetiParticle": "ScoreBoard/Confetti",
    }
    children = [
        node("Background", (0, 0), [texture("bg/menu", 720, 1280, 60)]),
        board,
        node("GoodJob", (0, -408), [label("So close! Try again", 46, 65), pop(enabled=True)], active=False),
        node("NewRecord", (0, -408), [label("Well done!", 56, 65, color=GOLD), pop(enabled=True)], active=False),
        result_button("Replay", "button_replay", "ReplayBtnClicked"),
        result_button("Continue", "button_continue", "ContinueBtnClicked"),
        node("Confetti", (0, 560), [{
            "type": "ParticleBurst",
            "textures": [f"fx/confetti_{c}" for c in ("red", "yellow", "green", "blue", "pink")],
            "count": 70, "lifetime": 2.4, "speedMin": 250, "speedMax": 700, "direction": 270, "spread": 140,
            "gravity": [0, -500, 0], "sizeMin": 0.8, "sizeMax": 1.3, "fadeTime": 0.6, "depth": CONFETTI_DEPTH,
        }], active=False),
    ]
    return {"templates": [node("ScoreBoard", (0, 0), [behaviour], children)]}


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


def dumps(value, indent=0):
    """JSON with short arrays and objects kept on one line, so the files read as layouts."""
    inline = json.dumps(value)
    if not isinstance(value, (list, dict)) or len(inline) + indent <= 110:
        return inline
    pad, inner = " " * indent, " " * (indent + 2)
    if isinstance(value, list):
        items = [inner + dumps(item, indent + 2) for item in value]
        return "[\n" + ",\n".join(items) + "\n" + pad + "]"
    items = [inner + json.dumps(key) + ": " + dumps(item, indent + 2) for key, item in value.items()]
    return "{\n" + ",\n".join(items) + "\n" + pad + "}"


def main():
    check = "--check" in sys.argv[1:]
    stale = []
    documents = [("TimerMode.json", timer_panel()), ("MakerMode.json", maker_panel()), ("ScoreBoard.json", score_board()),
                 ("CalenderScene.json", calendar()), ("ItemUnlocked.json", item_unlocked()),
                 ("CareerMode.json", career_panel())]
    for name, document in documents:
        path = SCENES / name
        text = dumps(document) + "\n"
        if check:
            if not path.exists() or path.read_text() != text:
                stale.append(name)
        else:
            path.parent.mkdir(parents=True, exist_ok=True)
            path.write_text(text)
    if stale:
        print("out of date (run tools/play-scenes.py): " + ", ".join(stale), file=sys.stderr)
        return 1
    return 0


if __name__ == "__main__":
    sys.exit(main())
