"""The Maker's panel: free building on the kitchen's tray and buttons, with undo, the serving
bell and the screen's button bar."""
from playscenes.kitchen import ADON_GROUPS, BUTTON_X, BUTTON_Y, buttons, tray
from playscenes.parts import DIM, click, click_pop, fill, label, node, pop, texture, tween


MAKER = "MakerMode"
BAR_X, BAR_Y = 290, 560  # the button bar's corner; the back button mirrors it
MAKER_TOOL_X, MAKER_TOOL_Y = 262, 124  # delete and bell, either side of the stack


def round_button(name, position, sprite, clicks, depth=20, components=()):
    """A 128-unit round button of the ui sprites with its pressed twin and a click pop."""
    return node(name, position, [
        {"type": "SpriteWidget", "spriteName": sprite, "width": 128, "height": 128, "depth": depth},
        {"type": "ButtonWidget", "normalSprite": sprite, "pressedSprite": sprite + "_pressed", "onClick": clicks},
        {"type": "BoxCollider"},
        tween("TweenScale", [0.8, 0.8], [1, 1], 0.3, "back"),
        *components,
    ])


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


def eat_button():
    """Shown once a burger is served: eats it on the eating screen."""
    return node("EatBtn", (0, 300), [
        {"type": "SpriteWidget", "spriteName": "button_wide", "width": 360, "height": 120, "depth": 24},
        {"type": "ButtonWidget", "normalSprite": "button_wide", "pressedSprite": "button_wide_pressed",
         "onClick": [click(MAKER, "GameplayBurgerCreator", "EatBtnClicked")]},
        {"type": "BoxCollider"},
        pop(0, True),
    ], [node("Caption", (0, 6), [label("Eat it!", 48, 25, effectSize=4)])], active=False)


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
        "nextScreens": ["BurgerEating"],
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
        "eatBtn": f"{MAKER}/EatBtn",
    }
    children = [
        node("Background", (0, 0), [texture("bg/kitchen", 720, 1280, 0)]),
        node("Title", (0, BAR_Y), [label("Burger Maker", 52, 31, effectSize=5)]),
        node("Hint", (0, BAR_Y - 74), [label("Stack any burger, then ring the bell", 30, 31, effectSize=3)]),
        tray(MAKER),
        node("PieceTemplate", (0, 0), [texture("items/1", 260, 80, 12)], active=False),
        maker_tools(),
        eat_button(),
        buttons(MAKER, "GameplayBurgerCreator"),
        bun_highlight("BottomBunHighlight", 0),
        bun_highlight("TopBunHighlight", 1),
        *button_bar(MAKER, "GameplayBurgerCreator"),
        node("Overlay", (0, 0), [fill(DIM, 720, 1280, 40, alpha=0.7),
                                 tween("TweenAlpha", 0.7, 0, 0.8, "easeOut")]),
    ]
    return {"templates": [node(MAKER, (0, 0), [behaviour], children)]}
