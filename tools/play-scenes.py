#!/usr/bin/env python3
"""Writes the play screens' scene templates under assets/scenes/game/: TimerMode.json,
MakerMode.json, ScoreBoard.json, the career's CalenderScene.json, ItemUnlocked.json and
CareerMode.json, and the eating screen's BurgerEating.json, from the modules in
tools/playscenes/ (parts, kitchen, timer, maker, score_board, career, eating). Each file names this script in its "generatedBy" entry.

    tools/play-scenes.py            rewrites the files
    tools/play-scenes.py --check    exits 1 when a file differs from what it would write

The order card's burger sets are listed in kitchen.BURGER_SETS, easiest first: the career
draws only among the first 4, 11, 16 or 19 of them by difficulty, and the Timer round never
draws the last one. Layout units: 720 x 1280, origin at the centre of the screen, y up.
"""
import json
import sys
from pathlib import Path

sys.dont_write_bytecode = True  # nothing written into the source tree, --check included
sys.path.insert(0, str(Path(__file__).resolve().parent))

from playscenes.career import calendar, career_panel, item_unlocked  # noqa: E402
from playscenes.eating import eating_panel  # noqa: E402
from playscenes.maker import maker_panel  # noqa: E402
from playscenes.score_board import score_board  # noqa: E402
from playscenes.timer import timer_panel  # noqa: E402

ROOT = Path(__file__).resolve().parent.parent
SCENES = ROOT / "assets" / "scenes" / "game"
GENERATED_BY = "tools/play-scenes.py (edit the script and run it: changes made here are overwritten)"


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
                 ("CareerMode.json", career_panel()), ("BurgerEating.json", eating_panel())]
    for name, document in documents:
        path = SCENES / name
        text = dumps({"generatedBy": GENERATED_BY, **document}) + "\n"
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
