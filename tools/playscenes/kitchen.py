"""The parts every order round shares (the Timer round, the career day and, in part, the
Maker): the order card with its burger sets, the tray with its stack and add-on places, the
item buttons, the top bar, the score and coin feedback and the round's closing banners."""
from playscenes.parts import DIM, GOLD, GREEN, WHITE, fill, label, node, pop, texture, tween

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


# The band along the bottom edge, below the last row of buttons, is left to the studio's
# banners (the cross-promotion and the house banner strip): nothing of a round lies there.
PROMOTION_BAND_TOP = -526

# ----------------------------------------------------------------------------- order card

CARD_POSITION = (-190, 336)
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

TRAY_Y = -96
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
BUTTON_Y = [-230, -350, -470]  # the last row ends at PROMOTION_BAND_TOP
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


# ----------------------------------------------------------------------------- top bar, feedback, closing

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
        node("Overlay", (0, 0), [fill(DIM, 720, 1280, 40, alpha=0.7),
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
