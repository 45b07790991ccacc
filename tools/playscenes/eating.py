"""The eating screen: the burger last served in Maker mode as the eating canvas over the
kitchen, its tools (bite, sauce, recolour, save), the back button and the celebration with
"Make another" and "Home"."""
from playscenes.maker import BAR_X, BAR_Y, round_button
from playscenes.parts import DIM, GOLD, click, fill, label, node, pop, texture

EATING = "BurgerEating"
BEHAVIOUR = "GameplayBurgerEating"
CANVAS_LAYER = 8
TOOL_Y = 310
TOOLS = [("BiteBtn", "Bite", "BiteClicked"), ("SauceBtn", "Sauce", "SauceClicked"),
         ("RecolourBtn", "Colour", "RecolourClicked"), ("SaveBtn", "Save", "SaveClicked")]
TOOL_X = [-240, -80, 80, 240]
BURGER_BASE = (0, -190)
ADON_SPOTS = [(-255, -400), (255, -400), (-85, -400), (85, -400)]


def wide_button(name, position, caption, method, depth, delay):
    return node(name, position, [
        {"type": "SpriteWidget", "spriteName": "button_wide", "width": 360, "height": 120, "depth": depth},
        {"type": "ButtonWidget", "normalSprite": "button_wide", "pressedSprite": "button_wide_pressed",
         "onClick": [click(EATING, BEHAVIOUR, method)]},
        {"type": "BoxCollider"},
        pop(delay, True),
    ], [node("Caption", (0, 6), [label(caption, 44, depth + 1, effectSize=4)])])


def canvas():
    """The canvas: inactive until the panel has drawn the served burger into its material."""
    return node("Canvas", components=[
        {"type": "MeshRenderer", "sharedMaterial": {"name": "EatingCanvas", "shader": "Unlit",
                                                    "textures": {"_MainTex": None}}},
        {"type": "EatingPaint", "paintLayerMask": 1 << CANVAS_LAYER, "canvasSizeAdjust": [0, 0],
         "connectBrushStokes": False, "filterMode": "point", "drawMode": "CustomBrush",
         "customPatterns": ["patterns/ketchup_mustard", "patterns/sesame"]},
    ], active=False) | {"layer": CANVAS_LAYER}


def tools():
    buttons = [
        round_button(name, (x, TOOL_Y), "button_tool", [click(EATING, BEHAVIOUR, method)], 20)
        | {"children": [node("Label", (0, 0), [label(caption, 26, 21, color="#4A2A14", outline=None)])]}
        for (name, caption, method), x in zip(TOOLS, TOOL_X)
    ]
    return node("Tools", children=[
        node("Highlight", (TOOL_X[0], TOOL_Y), [texture("fx/start_highlight", 160, 160, 19)]),
        *buttons,
        node("Saved", (0, 205), [label("", 22, 21, effectSize=3)]),
    ])


def celebration():
    confetti = {
        "type": "ParticleBurst", "textures": [f"fx/confetti_{c}" for c in ("red", "yellow", "green", "blue", "pink")],
        "count": 60, "lifetime": 2.2, "speedMin": 200, "speedMax": 560, "direction": 270, "spread": 120,
        "gravity": [0, -500, 0], "sizeMin": 0.8, "sizeMax": 1.3, "fadeTime": 0.6, "depth": 50,
    }
    return node("Celebration", children=[
        node("Overlay", (0, 0), [fill(DIM, 720, 1280, 40, alpha=0.6)]),
        node("Confetti", (0, 620), [confetti]),
        node("Yum", (0, 260), [label("Yum! All gone!", 64, 46, color=GOLD, effectSize=6), pop(0, True)]),
        wide_button("MakeAnotherBtn", (0, -20), "Make another", "MakeAnotherClicked", 47, 0.3),
        wide_button("HomeBtn", (0, -170), "Home", "HomeBtnPressed", 47, 0.4),
    ], active=False)


def eating_panel():
    behaviour = {
        "type": BEHAVIOUR,
        "state": EATING,
        "nextScreens": ["MakerMode"],
        "canvas": f"{EATING}/Canvas",
        "canvasView": f"{EATING}/CanvasView",
        "burgerBase": f"{EATING}/BurgerBase",
        "adonSpots": [f"{EATING}/AdonSpot{k}" for k in range(len(ADON_SPOTS))],
        "pieceScale": 1.6,
        "adonScale": 1.2,
        "biteBrush": "brushes/bite",
        "biteSize": 120,
        "sauceSize": 9,
        "recolours": ["#E0402A", "#FFD23A", "#7CC443", "#8A4FD0", "#FFFFFF"],
        "tools": f"{EATING}/Tools",
        "highlight": f"{EATING}/Tools/Highlight",
        "biteBtn": f"{EATING}/Tools/BiteBtn",
        "sauceBtn": f"{EATING}/Tools/SauceBtn",
        "recolourBtn": f"{EATING}/Tools/RecolourBtn",
        "savedLb": f"{EATING}/Tools/Saved",
        "celebration": f"{EATING}/Celebration",
    }
    children = [
        # The canvas's paint rays start from this camera; it draws nothing itself.
        node("PaintCamera", (0, 0, -10), [{"type": "Camera", "cullingMask": 0, "clearFlags": 1}]),
        node("Background", (0, 0), [texture("bg/kitchen", 720, 1280, 0)]),
        node("CanvasView", (0, 0), [{"type": "TextureWidget", "width": 720, "height": 1280, "depth": 5}]),
        canvas(),
        node("BurgerBase", BURGER_BASE),
        *[node(f"AdonSpot{k}", spot) for k, spot in enumerate(ADON_SPOTS)],
        node("Title", (0, BAR_Y), [label("Eat your burger", 52, 31, effectSize=5)]),
        node("Hint", (0, BAR_Y - 74), [label("Tap the burger to take a bite", 30, 31, effectSize=3)]),
        tools(),
        round_button("BackBtn", (-BAR_X, BAR_Y), "button_back", [click(EATING, BEHAVIOUR, "BackBtnPressed")], 14),
        celebration(),
    ]
    return {"templates": [node(EATING, (0, 0), [behaviour], children)]}
