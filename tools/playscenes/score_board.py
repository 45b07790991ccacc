"""The score board shown after a round: the counters on the board, the result, the buttons
and the confetti."""
from playscenes.parts import BROWN, GOLD, label, node, pop, texture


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
        "nextScreens": ["CalenderScene", "ModeSelection", "TimerMode", "CareerMode"],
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
