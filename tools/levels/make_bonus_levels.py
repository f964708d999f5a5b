#!/usr/bin/env python3
"""Writes the bonus levels (content/levels/Street<N>.json) and their group (content/groups/Bonus.json) from
the layouts below.

    tools/levels/make_bonus_levels.py [CONTENT_DIR]

A bonus level is a straight Street route of the blocks in content/blocks/street/ (written by
tools/content/make_bonus_mechanic.py): the start, road pieces, speed pieces, stage widenings and the
finish. At each stage stands a target (content/bonus/targets/) beside the road, on alternate sides: an
innocent Street object, or a thief hiding in one (it looks the same until it is hit). The script works
out what depends on the layout:

- each stage's next position: 1 m past the far end of the next trigger volume the thief must reach
  (the next stage's volume, or the finish volume for the last stage), as the thief never moves on by
  itself;
- the stage's target, hidden thief, disguise and smile, set on its Stage_Bonus with an override;
- the level's stage list, end point and navigation surface.

Every route starts like the main levels (start, road, speed zone, road, then the first stage 12 m ahead),
so the bonus mechanic's one StartPoint, 1 m past the first stage's volume at (0, 0, 31), fits every level.
Rerun the script after changing a layout; the files it writes are not meant to be edited by hand.
"""
import os
import sys

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "content"))
from contentlib import pretty2 as pretty  # noqa: E402  (the content scripts' JSON layout)

STAGE_LENGTH = 18.0
STAGE_VOLUME_END = 18.0  # the stage volume runs from 0.6 to 18 m into the widening
OPENING = ["path", "speed", "path"]  # after the start; the first stage then begins at z = 12
TARGET_AT = (1.6, 9.0)  # a target's place in its stage: across (sides alternate) and along


def person(prop):
    """A thief hiding in `prop`."""
    return (prop, False)


def thing(prop):
    """An innocent `prop`."""
    return (prop, True)


# Each level: its targets in route order. 3 or 4 targets, each level with people and innocent objects.
LEVELS = {
    "Street1": [person("Mailbox"), thing("Hydrant"), person("PhoneBooth")],
    "Street2": [thing("Bush"), person("Hydrant"), thing("Mailbox"), person("Bush")],
    "Street3": [person("PhoneBooth"), thing("PhoneBooth"), person("Mailbox"), thing("Hydrant")],
}


def num(v):
    v = round(v, 3)
    return int(v) if v == int(v) else v


def build(name, targets):
    children = [{"template": "blocks/street/Start.json", "name": "Start"}]
    z, count, stage_starts = 0.0, 0, []
    pieces = OPENING[:]
    for _ in targets:
        pieces += ["stage", "speed", "path"]
    for piece in pieces:
        if piece == "stage":
            stage_starts.append(z)
            z += STAGE_LENGTH
            continue
        count += 1
        tpl, label = ("SpeedPath.json", "Speed%d") if piece == "speed" else ("Path.json", "Path%d")
        children.append({"template": "blocks/street/" + tpl, "name": label % count, "transform": {"localPosition": [0, 0, num(z)]}})
        z += 4
    children.append({"template": "blocks/street/Finish.json", "name": "Finish", "transform": {"localPosition": [0, 0, num(z)]}})
    assert stage_starts[0] == 12.0, name + ": the first stage must start at z = 12"
    refs = []
    for n, ((prop, innocent), start) in enumerate(zip(targets, stage_starts), 1):
        sname = "Stage%d" % n
        refs.append(sname)
        side = 1 if n % 2 else -1
        if n < len(targets):
            next_ref = sname + "Next"
            children.append({"name": next_ref, "transform": {"localPosition": [0, 0, num(stage_starts[n] + STAGE_VOLUME_END + 1)]}})
        else:
            next_ref = "Finish/Party/Beyond"
        target = {"template": "bonus/targets/%sTarget.json" % prop, "name": "Target",
                  "transform": {"localPosition": [num(side * TARGET_AT[0]), 0, TARGET_AT[1]], "localRotation": [0, 180, 0]}}
        if not innocent:
            target["overrides"] = [{"component": "Enemy_Bonus", "fields": {"visualModule": {"isTrueVisual": False}}}]
        stage = {"template": "blocks/street/Stage.json", "name": sname, "transform": {"localPosition": [0, 0, num(start)]},
                 "overrides": [{"component": "Stage_Bonus", "fields": {
                     "nextStagePosition": next_ref, "enemy": sname + "/Target", "thief": sname + "/Target/Person",
                     "stealthObject": sname + "/Target/Look", "smileEmoji": sname + "/Target/Smile"}}],
                 "children": [target]}
        children.append(stage)
    level = {
        "kind": "template",
        "name": name,
        "components": [
            {"type": "Level_Bonus", "fields": {"finishScreenUIPrefab": "ui/WinScreen.json", "stages": refs,
                                               "endPoint": "Finish/Party/EndPoint"}},
            {"type": "NavMeshSurface", "fields": {"agentRadius": 0.5, "agentHeight": 2, "maxClimb": 0.4, "cellSize": 0.3}},
        ],
        "children": children,
    }
    kinds = ", ".join(("a %s" if innocent else "a thief in a %s") % prop for prop, innocent in targets)
    header = "// %s: a bonus level of %d targets (%s). Written by tools/levels/make_bonus_levels.py; change it there.\n" % (
        name, len(targets), kinds)
    return header + pretty(level) + "\n"


def main():
    here = os.path.dirname(os.path.abspath(__file__))
    content = sys.argv[1] if len(sys.argv) > 1 else os.path.join(here, "..", "..", "content")
    for name, targets in LEVELS.items():
        assert 3 <= len(targets) <= 4, name + ": a bonus level has 3 or 4 targets"
        assert any(i for _, i in targets) and not all(i for _, i in targets), name + ": people and innocent objects both"
        with open(os.path.join(content, "levels", name + ".json"), "w") as f:
            f.write(build(name, targets))
    files = ", ".join('"levels/%s.json"' % n for n in LEVELS)
    with open(os.path.join(content, "groups", "Bonus.json"), "w") as f:
        f.write('// The bonus levels, one after each group of main levels, in play order.\n'
                '{"kind": "LevelGroup", "fields": {"levels": [%s]}}\n' % files)
    print("wrote %d bonus levels to %s" % (len(LEVELS), os.path.normpath(os.path.join(content, "levels"))))


if __name__ == "__main__":
    main()
