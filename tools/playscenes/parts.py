"""The building blocks of the play screens' scene files: nodes, widgets, tweens and click
bindings, written as the scene loader reads them, and the colours the screens share."""

BROWN = "#4A2A14"
WHITE = "#FFFFFF"
GOLD = "#FFD54A"
GREEN = "#9BE05A"
DIM = "#2A170B"  # the dark brown the overlay dims the play area with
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


def fill(color, width, height, depth, **extra):
    return {"type": "FillWidget", "color": color, "width": width, "height": height, "depth": depth, **extra}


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


def click(target, behaviour, method):
    return {"target": target, "type": behaviour, "method": method}


def click_pop(target):
    return [click(target, "TweenScale", "ResetToBeginning"), click(target, "TweenScale", "PlayForward")]
