"""The Timer round's panel: the kitchen's parts bound to Gameplay_Burger."""
from playscenes.kitchen import ADON_GROUPS, BURGER_SETS, buttons, card, closing, feedback, top_bar, tray
from playscenes.parts import node, texture


def timer_panel():
    behaviour = {
        "type": "Gameplay_Burger",
        "state": "TimerMode",
        "nextScreens": ["ScoreBoard"],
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
