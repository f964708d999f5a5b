#!/usr/bin/env python3
"""Writes the main levels (content/levels/<Name>.json) and their groups (content/groups/<Theme>.json)
from the layouts below.

    tools/levels/make_levels.py [CONTENT_DIR]

A level is a route of shared blocks (content/blocks/<theme>/): the start, corridor pieces, speed
pieces, corners, stage widenings with their watchers, and the finish. The script places each block
after the one before, turns at corners, and works out what depends on the layout:

- each stage's next position: 1 m past the far end of the next trigger volume the thief must reach
  (the next stage's volume, or the finish volume for the last stage), as the thief never moves on
  by itself;
- the watcher of each stage (content/watchers/), turned toward the incoming thief, with its patrol
  points and turn-away points as plainly named children of the level (StageNPatrolPointM,
  StageNTurnAwayPointM), each patrol point turned to the heading the watcher takes there, and the
  watcher's patrol (moveModule.walkingPoints) over them set with an override;
- the level's stage list, end point and navigation surface.

Every route starts the same way (start, corridor, speed zone, corridor, then the first stage 12 m
ahead along +z), so the main mechanic's one StartPoint, 1 m past the first stage's volume at
(0, 0, 31), fits every level. Rerun the script after changing a layout; the files it writes are
not meant to be edited by hand.
"""
import json
import math
import os
import sys

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "content"))
from contentlib import pretty2 as pretty  # noqa: E402  (the content scripts' JSON layout)

# Disguises by theme: template, icon, label and the status the thief takes in it.
PROPS = {
    "bush": ("props/park/Bush.json", "bush", "Invisible"),
    "stump": ("props/park/Stump.json", "stump", "Invisible"),
    "bench": ("props/park/Bench.json", "bench", "Invisible"),
    "tree": ("props/park/Tree.json", "tree", "Invisible"),
    "trash bin": ("props/park/TrashBin.json", "trash_bin", "Controversial"),
    "lamp post": ("props/park/LampPost.json", "lamp_post", "Controversial"),
    "traffic cone": ("props/park/TrafficCone.json", "traffic_cone", "Visible"),
    "fridge": ("props/park/Fridge.json", "fridge", "Visible"),
    "crate": ("props/warehouse/Crate.json", "crate", "Invisible"),
    "barrel": ("props/warehouse/Barrel.json", "barrel", "Invisible"),
    "pallet stack": ("props/warehouse/PalletStack.json", "pallet_stack", "Invisible"),
    "forklift": ("props/warehouse/Forklift.json", "forklift", "Controversial"),
    "ladder": ("props/warehouse/Ladder.json", "ladder", "Controversial"),
    "potted palm": ("props/warehouse/PottedPalm.json", "potted_palm", "Visible"),
    "snowman": ("props/warehouse/Snowman.json", "snowman", "Visible"),
    "statue": ("props/museum/Statue.json", "statue", "Invisible"),
    "vase": ("props/museum/Vase.json", "vase", "Invisible"),
    "suit of armour": ("props/museum/Armour.json", "armour", "Invisible"),
    "potted plant": ("props/museum/PottedPlant.json", "potted_plant", "Controversial"),
    "display case": ("props/museum/DisplayCase.json", "display_case", "Controversial"),
    # In a museum a barrel or a traffic cone is absurd.
    "museum barrel": ("props/warehouse/Barrel.json", "barrel", "Visible"),
    "museum traffic cone": ("props/park/TrafficCone.json", "traffic_cone", "Visible"),
}

# Watchers, in the stage's own frame (x across, z along the route from the stage's entry).
WATCHERS = {
    "guard": dict(template="watchers/Guard.json", name="Guard", at=(0, 10.0),
                  patrol=[(-0.9, 10.0), (0.9, 10.4)], turn_away=[(-4.0, 10.2), (4.0, 9.8)],
                  wait=[1.5, 2.0], scans=["", "GuardScanWide"]),
    "dog": dict(template="watchers/Dog.json", name="Dog", at=(0, 9.5),
                patrol=[(0.8, 9.5), (-0.8, 10.1), (0.0, 10.7)], turn_away=[(4.0, 9.8), (-4.0, 9.3)],
                wait=[0.8, 1.2], scans=[""]),
    "camera": dict(template="watchers/Camera.json", name="Camera", at=(0, 11.0),
                   patrol=[(0, 11.0)], turn_away=[(-4.0, 11.3), (3.5, 10.9)],
                   wait=[0], scans=[""]),
}

STAGE_LENGTH = 18.0
STAGE_VOLUME_END = 18.0  # the stage volume runs from 0.6 to 18 m into the widening
FINISH_VOLUME_END = 3.0  # the finish volume runs from 1 to 3 m into the finish
REWARD = {"park": 100, "warehouse": 150, "museum": 200}
OPENING = ["path", "speed", "path"]  # after the start; the first stage then begins at z = 12


def S(kind, *options, patrol=True):
    """A stage with its watcher's kind and the options in button order. A watcher that does not patrol
    stands at its first patrol point."""
    return ("stage", kind, list(options), patrol)


LEVELS = {
    # Each group climbs the same way: first standing watchers, a guard leading (the Park's first level
    # brings in the dog after its guard); then dogs and cameras;
    # then mixed watchers whose patrols walk back and forth across the route. Later groups add
    # stages. Every stage has a speed zone on the way in and another on the way out.
    "Park1": ("park", [S("guard", "trash bin", "bush", "traffic cone", patrol=False), "speed", "path",
                       S("dog", "fridge", "stump", "lamp post", patrol=False), "speed", "path", "finish"]),
    "Park2": ("park", [S("dog", "bench", "traffic cone", patrol=False), "path", "right", "path", "left", "speed",
                       "path", S("camera", "lamp post", "fridge", "bush"), "speed", "path", "finish"]),
    "Park3": ("park", [S("dog", "stump", "trash bin", "traffic cone"), "speed", "path",
                       S("camera", "fridge", "tree"), "path", "left", "path", "right", "speed", "path",
                       S("guard", "bench", "lamp post", "fridge"), "speed", "path", "finish"]),
    "Park4": ("park", [S("guard", "lamp post", "bench", "fridge"), "path", "right", "speed", "path",
                       S("camera", "traffic cone", "bush", "trash bin"), "path", "left", "speed", "path",
                       S("dog", "tree", "fridge", "lamp post"), "speed", "path", "finish"]),
    "Warehouse1": ("warehouse", [S("guard", "crate", "forklift", "potted palm", patrol=False), "speed", "path",
                                 S("guard", "snowman", "barrel", patrol=False), "speed", "path", "finish"]),
    "Warehouse2": ("warehouse", [S("dog", "ladder", "pallet stack", "snowman", patrol=False), "path", "left", "path",
                                 "right", "speed", "path", S("camera", "potted palm", "crate", "forklift"), "speed",
                                 "path", S("dog", "barrel", "snowman", patrol=False), "speed", "path", "finish"]),
    "Warehouse3": ("warehouse", [S("camera", "barrel", "potted palm", "ladder"), "speed", "path",
                                 S("dog", "forklift", "snowman", "crate"), "path", "right", "path", "left", "speed",
                                 "path", S("guard", "pallet stack", "ladder"), "speed", "path", "finish"]),
    "Warehouse4": ("warehouse", [S("guard", "snowman", "barrel", "ladder"), "path", "left", "speed", "path",
                                 S("camera", "forklift", "crate", "potted palm"), "path", "right", "speed", "path",
                                 S("dog", "pallet stack", "potted palm", "forklift"), "speed", "path", "finish"]),
    "Museum1": ("museum", [S("guard", "statue", "potted plant", "museum traffic cone", patrol=False), "speed", "path",
                           S("guard", "museum barrel", "vase", patrol=False), "speed", "path",
                           S("guard", "display case", "suit of armour", patrol=False), "speed", "path", "finish"]),
    "Museum2": ("museum", [S("camera", "display case", "suit of armour", "museum barrel"), "path", "right", "path",
                           "left", "speed", "path", S("dog", "museum traffic cone", "vase", "potted plant", patrol=False),
                           "speed", "path", S("camera", "statue", "museum barrel"), "speed", "path", "finish"]),
    "Museum3": ("museum", [S("dog", "vase", "museum barrel", "display case"), "speed", "path",
                           S("camera", "potted plant", "statue", "museum traffic cone"), "path", "left", "path", "right",
                           "speed", "path", S("guard", "suit of armour", "museum barrel"), "speed", "path", "finish"]),
    "Museum4": ("museum", [S("guard", "museum barrel", "statue", "display case"), "path", "right", "speed", "path",
                           S("camera", "suit of armour", "museum traffic cone", "potted plant"), "path", "left", "speed",
                           "path", S("dog", "display case", "vase", "museum barrel"), "speed", "path",
                           S("guard", "potted plant", "museum traffic cone", "suit of armour"), "speed", "path", "finish"]),
}


def heading(yaw):
    r = math.radians(yaw)
    return (round(math.sin(r), 6), round(math.cos(r), 6))


def add(p, d, s):
    return (p[0] + d[0] * s, p[1] + d[1] * s)


def local_to_world(origin, yaw, x, z):
    fwd, right = heading(yaw), heading(yaw + 90)
    return (origin[0] + right[0] * x + fwd[0] * z, origin[1] + right[1] * x + fwd[1] * z)


def num(v):
    v = round(v, 3)
    return int(v) if v == int(v) else v


def place(pos, yaw=None):
    t = {"localPosition": [num(pos[0]), 0, num(pos[1])]}
    if yaw is not None and yaw % 360:
        t["localRotation"] = [0, num(yaw % 360), 0]
    return t


def option(label):
    template, icon, status = PROPS[label]
    return {"name": label.replace("museum ", ""),
            "transformationObject": {"transformationObject": template, "changedStatus": status},
            "transformationObjectIcon": {"sprite": "sprites/props/%s.sprite.json" % icon}}


def layout(theme, pieces):
    """Places the pieces; returns the children and the stages (with their positions)."""
    blocks = "blocks/%s/" % theme
    pos, yaw = (0.0, 0.0), 0.0
    children = [{"template": blocks + "Start.json", "name": "Start"}]
    stages = []
    count = 0
    for piece in OPENING + pieces:
        d = heading(yaw)
        if piece in ("path", "speed"):
            count += 1
            name = ("Speed%d" if piece == "speed" else "Path%d") % count
            tpl = "SpeedPath.json" if piece == "speed" else "Path.json"
            children.append({"template": blocks + tpl, "name": name, "transform": place(pos, yaw)})
            pos = add(pos, d, 4)
        elif piece in ("right", "left"):
            count += 1
            side = 1 if piece == "right" else -1
            children.append({"template": blocks + ("CornerRight.json" if side > 0 else "CornerLeft.json"),
                             "name": "Corner%d" % count, "transform": place(pos, yaw)})
            pos = add(add(pos, d, 2), heading(yaw + 90), 2 * side)
            yaw += 90 * side
        elif piece[0] == "stage":
            stages.append({"kind": piece[1], "options": piece[2], "patrol": piece[3], "pos": pos, "yaw": yaw})
            pos = add(pos, d, STAGE_LENGTH)
        elif piece == "finish":
            children.append({"template": blocks + "Finish.json", "name": "Finish", "transform": place(pos, yaw)})
            finish = (pos, yaw)
    return children, stages, finish


def check_speed_zones(name, pieces):
    """Between the start and each stage, from stage to stage, and from the last stage to the finish the
    thief crosses a speed zone (the opening has the one before the first stage)."""
    stretch = OPENING[:]
    for piece in pieces:
        if piece[0] == "stage" or piece == "finish":
            assert "speed" in stretch, name + ": a speed zone is missing on the way to a stage or the finish"
            stretch = []
        else:
            stretch.append(piece)


def build(name, theme, pieces):
    children, stages, (finish_pos, finish_yaw) = layout(theme, pieces)
    check_speed_zones(name, pieces)
    assert stages and stages[0]["pos"] == (0.0, 12.0) and stages[0]["yaw"] == 0, name + ": the first stage must start at z = 12"
    stage_refs = []
    for n, s in enumerate(stages, 1):
        w = WATCHERS[s["kind"]]
        sname = "Stage%d" % n
        watcher = sname + w["name"]
        stage_refs.append(sname)
        # The target: 1 m past the far end of the next volume the thief must reach.
        if n < len(stages):
            nxt = stages[n]
            target = local_to_world(nxt["pos"], nxt["yaw"], 0, STAGE_VOLUME_END + 1)
            target_ref = sname + "Next"
        else:
            target, target_ref = None, "Finish/Party/Beyond"
        opts = [option(o) for o in s["options"]]
        assert any(o["transformationObject"]["changedStatus"] == "Invisible" for o in opts), name + ": a stage needs an Invisible option"
        picker = "ui/picker/DisguisePicker%d.json" % len(opts)
        children.append({"template": "blocks/%s/Stage.json" % theme, "name": sname, "transform": place(s["pos"], s["yaw"]),
                         "overrides": [{"component": "Stage", "fields": {
                             "nextStagePosition": target_ref, "buttonsTemplatePrefab": picker, "enemy": watcher,
                             "stageObjects": opts}}]})
        if target is not None:
            children.append({"name": target_ref, "transform": place(target)})
        facing = (s["yaw"] + 180) % 360
        patrol = w["patrol"] if s["patrol"] else w["patrol"][:1]
        look_away = ["%sTurnAwayPoint%d" % (sname, i) for i in range(1, len(w["turn_away"]) + 1)]
        points = ["%sPatrolPoint%d" % (sname, i) for i in range(1, len(patrol) + 1)]
        move = {"walkingPoints": [{"point": p, "angle": num(facing), "speedRotate": 120, "time": w["wait"][i % len(w["wait"])],
                                   "turnAwayPoints": look_away, "animationName": w["scans"][i % len(w["scans"])]}
                                  for i, p in enumerate(points)]}
        if s["kind"] != "camera":
            move["isWalkInCircles"] = s["patrol"]
        children.append({"template": w["template"], "name": watcher,
                         "transform": place(local_to_world(s["pos"], s["yaw"], *w["at"]), facing),
                         "overrides": [{"component": "Enemy", "fields": {"moveModule": move}}]})
        for point, p in zip(points, patrol):
            children.append({"name": point, "transform": place(local_to_world(s["pos"], s["yaw"], *p), facing)})
        for point, p in zip(look_away, w["turn_away"]):
            children.append({"name": point, "transform": place(local_to_world(s["pos"], s["yaw"], *p))})
    level = {
        "kind": "template",
        "name": name,
        "components": [
            {"type": "MainMechanicLevel", "fields": {"finishScreenUIPrefab": "ui/WinScreen.json", "stages": stage_refs,
                                                     "endPoint": "Finish/Party/EndPoint", "moneyFromComplete": REWARD[theme]}},
            {"type": "NavMeshSurface", "fields": {"agentRadius": 0.5, "agentHeight": 2, "maxClimb": 0.4, "cellSize": 0.3}},
        ],
        "children": children,
    }
    kinds = ", ".join(s["kind"] for s in stages)
    header = ("// %s: %d stage%s (%s). Written by tools/levels/make_levels.py; change the layout there.\n"
              % (name, len(stages), "" if len(stages) == 1 else "s", kinds))
    return header + pretty(level) + "\n"



def group(theme, names):
    files = ", ".join('"levels/%s.json"' % n for n in names)
    return ('// The %s levels of the disguise mechanic, in play order.\n'
            '{"kind": "LevelGroup", "fields": {"levels": [%s]}}\n' % (theme, files))


def main():
    here = os.path.dirname(os.path.abspath(__file__))
    content = sys.argv[1] if len(sys.argv) > 1 else os.path.join(here, "..", "..", "content")
    out = os.path.join(content, "levels")
    os.makedirs(out, exist_ok=True)
    os.makedirs(os.path.join(content, "groups"), exist_ok=True)
    for name, (theme, pieces) in LEVELS.items():
        with open(os.path.join(out, name + ".json"), "w") as f:
            f.write(build(name, theme, pieces))
    for theme in ("Park", "Warehouse", "Museum"):
        names = [n for n in LEVELS if n.startswith(theme)]
        with open(os.path.join(content, "groups", theme + ".json"), "w") as f:
            f.write(group(theme, names))
    print("wrote %d levels to %s" % (len(LEVELS), os.path.normpath(out)))


if __name__ == "__main__":
    main()
