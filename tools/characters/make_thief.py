#!/usr/bin/env python3
"""Writes the thief's primitive meshes, animation clips and animator controller.

    tools/characters/make_thief.py [CONTENT_DIR]

The thief is a jointed figure of primitives with vertex colours: a dark
outfit, a striped top, a mask band; the male skin has short hair and broad
shoulders, the female skin a ponytail and a narrower top. Each bone's pivot
is its joint (hip, waist, neck, shoulder), its mesh hangs from it, so the
clips swing limbs about their joints. Every clip keys the position and
rotation of every bone, so whatever pose a ragdoll fall left behind, the
animator puts the body back together when it is enabled again.

The template that puts it all together is content/characters/Thief.json
(written by hand); rerun this script after changing a shape or a pose.
"""
import json
import os
import sys

DARK = [0.15, 0.16, 0.21]
DARKER = [0.1, 0.1, 0.13]
STRIPE = [0.95, 0.95, 0.93]
SKIN = [0.96, 0.78, 0.62]
MASK = [0.08, 0.08, 0.1]
BROWN = [0.36, 0.22, 0.12]
AUBURN = [0.62, 0.26, 0.14]
SHOE = [0.32, 0.2, 0.14]
BONE = [0.97, 0.95, 0.88]
STAR = [1.0, 0.86, 0.15]

# Bone rest poses (local position under the parent bone, metres); the body's
# root is at the feet.
REST = {
    "Pelvis": [0, 0.84, 0],
    "Pelvis/LegL": [-0.11, -0.04, 0],
    "Pelvis/LegR": [0.11, -0.04, 0],
    "Pelvis/Torso": [0, 0.08, 0],
    "Pelvis/Torso/Head": [0, 0.55, 0],
    "Pelvis/Torso/ArmL": [-0.25, 0.47, 0],
    "Pelvis/Torso/ArmR": [0.25, 0.47, 0],
}


def part(shape, size, position, color, rotation=None, segments=None):
    p = {"shape": shape, "size": size, "position": position, "color": color}
    if rotation:
        p["rotation"] = rotation
    if segments:
        p["segments"] = segments
    return p


MESHES = {
    "pelvis": [part("box", [0.36, 0.2, 0.22], [0, 0, 0], DARK)],
    "leg": [
        part("capsule", [0.15, 0.78, 0.15], [0, -0.38, 0], DARK, segments=8),
        part("box", [0.14, 0.09, 0.26], [0, -0.76, 0.05], SHOE),
    ],
    "torso": [
        part("cylinder", [0.4, 0.52, 0.26], [0, 0.26, 0], DARK, segments=10),
        part("cylinder", [0.41, 0.06, 0.27], [0, 0.14, 0], STRIPE, segments=10),
        part("cylinder", [0.41, 0.06, 0.27], [0, 0.27, 0], STRIPE, segments=10),
        part("cylinder", [0.41, 0.06, 0.27], [0, 0.4, 0], STRIPE, segments=10),
        part("box", [0.34, 0.36, 0.14], [0, 0.28, -0.18], [0.5, 0.36, 0.22]),  # the loot bag
    ],
    "head": [
        part("sphere", [0.34, 0.36, 0.34], [0, 0.17, 0], SKIN, segments=10),
        part("cylinder", [0.36, 0.09, 0.36], [0, 0.2, 0], MASK, segments=10),
        part("sphere", [0.05, 0.05, 0.03], [-0.07, 0.2, 0.175], STRIPE),
        part("sphere", [0.05, 0.05, 0.03], [0.07, 0.2, 0.175], STRIPE),
    ],
    "arm": [
        part("capsule", [0.12, 0.58, 0.12], [0, -0.28, 0], DARK, segments=8),
        part("sphere", [0.12, 0.12, 0.12], [0, -0.6, 0], SKIN),
    ],
    "hair_man": [part("sphere", [0.36, 0.18, 0.36], [0, 0.3, -0.02], BROWN, segments=10)],
    "shoulders_man": [part("box", [0.56, 0.14, 0.28], [0, 0.46, 0], DARK)],
    "hair_woman": [
        part("sphere", [0.37, 0.2, 0.37], [0, 0.3, -0.02], AUBURN, segments=10),
        part("capsule", [0.1, 0.32, 0.1], [0, 0.16, -0.2], AUBURN, rotation=[20, 0, 0], segments=8),
    ],
    "top_woman": [part("cylinder", [0.34, 0.16, 0.24], [0, 0.02, 0], DARK, segments=10)],
    "stars": [
        part("cone", [0.14, 0.1, 0.14], [0.3, 0, 0], STAR),
        part("cone", [0.14, 0.1, 0.14], [-0.15, 0, 0.26], STAR),
        part("cone", [0.14, 0.1, 0.14], [-0.15, 0, -0.26], STAR),
        part("sphere", [0.08, 0.08, 0.08], [0, 0.02, 0.3], STAR),
        part("sphere", [0.08, 0.08, 0.08], [0.26, 0.02, -0.15], STAR),
    ],
    "dog_bone": [
        part("cylinder", [0.06, 0.3, 0.06], [0, 0, 0], BONE, rotation=[0, 0, 90], segments=8),
        part("sphere", [0.08, 0.08, 0.08], [-0.16, 0.03, 0], BONE),
        part("sphere", [0.08, 0.08, 0.08], [-0.16, -0.03, 0], BONE),
        part("sphere", [0.08, 0.08, 0.08], [0.16, 0.03, 0], BONE),
        part("sphere", [0.08, 0.08, 0.08], [0.16, -0.03, 0], BONE),
    ],
}


def pose_curves(frames, length):
    """frames: list of (time, {bone: (offset xyz, euler xyz)}); bones not named hold their rest pose."""
    curves = []
    for bone, rest in REST.items():
        pos_keys, rot_keys = [], []
        for time, pose in frames:
            offset, euler = pose.get(bone, ([0, 0, 0], [0, 0, 0]))
            pos_keys.append({"time": time, "value": [rest[0] + offset[0], rest[1] + offset[1], rest[2] + offset[2], 0]})
            rot_keys.append({"time": time, "value": euler + [0]})
        curves.append({"path": bone, "property": "LocalPosition", "keys": pos_keys})
        curves.append({"path": bone, "property": "LocalRotation", "keys": rot_keys})
    return curves


Z = [0, 0, 0]


def rot(x=0, y=0, z=0):
    return (Z, [x, y, z])


def clip(name, wrap, length, frames, comment):
    return name, comment, {"kind": "AnimationClip",
                           "fields": {"name": name, "wrapMode": wrap, "curves": pose_curves(frames, length)}}


def walk_pose(s):
    return {"Pelvis/LegL": rot(x=-32 * s), "Pelvis/LegR": rot(x=32 * s),
            "Pelvis/Torso/ArmL": rot(x=28 * s, z=-6), "Pelvis/Torso/ArmR": rot(x=-28 * s, z=6),
            "Pelvis": ([0, 0.03 * abs(s), 0], [0, 0, 0]), "Pelvis/Torso": rot(x=6)}


CLIPS = [
    clip("ThiefIdle", "Loop", 2.0, [
        (0, {"Pelvis/Torso/ArmL": rot(z=-5), "Pelvis/Torso/ArmR": rot(z=5)}),
        (1.0, {"Pelvis/Torso": ([0, 0.015, 0], Z), "Pelvis/Torso/ArmL": rot(z=-8), "Pelvis/Torso/ArmR": rot(z=8),
               "Pelvis/Torso/Head": rot(x=-4)}),
        (2.0, {"Pelvis/Torso/ArmL": rot(z=-5), "Pelvis/Torso/ArmR": rot(z=5)}),
    ], "The thief stands and breathes."),
    clip("ThiefWalk", "Loop", 0.6, [
        (0, walk_pose(0)), (0.15, walk_pose(1)), (0.3, walk_pose(0)), (0.45, walk_pose(-1)), (0.6, walk_pose(0)),
    ], "A sneaking walk: legs and arms swing about the hips and shoulders."),
    clip("ThiefHit", "Once", 0.5, [
        (0, {}),
        (0.15, {"Pelvis/Torso": rot(y=-25), "Pelvis/Torso/ArmR": rot(x=-60, z=10)}),
        (0.25, {"Pelvis/Torso": rot(y=20, x=8), "Pelvis/Torso/ArmR": rot(x=-95)}),
        (0.5, {}),
    ], "A punch with the right arm."),
    clip("ThiefThrow", "Once", 0.7, [
        (0, {}),
        (0.3, {"Pelvis/Torso": rot(x=-8), "Pelvis/Torso/ArmR": rot(x=-160)}),
        (0.45, {"Pelvis/Torso": rot(x=10), "Pelvis/Torso/ArmR": rot(x=-70)}),
        (0.7, {}),
    ], "An underarm throw: the right arm swings back overhead, then forward."),
    clip("ThiefDance", "Loop", 1.0, [
        (0, {"Pelvis/Torso/ArmL": rot(z=-150), "Pelvis/Torso/ArmR": rot(z=40)}),
        (0.25, {"Pelvis": ([0, -0.05, 0], Z), "Pelvis/Torso": rot(z=8)}),
        (0.5, {"Pelvis/Torso/ArmL": rot(z=-40), "Pelvis/Torso/ArmR": rot(z=150)}),
        (0.75, {"Pelvis": ([0, -0.05, 0], Z), "Pelvis/Torso": rot(z=-8)}),
        (1.0, {"Pelvis/Torso/ArmL": rot(z=-150), "Pelvis/Torso/ArmR": rot(z=40)}),
    ], "The finish: arms up in turn, hips bobbing."),
]

STARS_SPIN = {"kind": "AnimationClip", "fields": {"name": "StarsSpin", "wrapMode": "Loop", "curves": [
    {"path": "", "property": "LocalRotation", "keys": [
        {"time": 0, "value": [0, 0, 0, 0]}, {"time": 1.2, "value": [0, 360, 0, 0]}]}]}}

STATES = [("Idle", "ThiefIdle"), ("Walk", "ThiefWalk"), ("Hit", "ThiefHit"), ("Throw", "ThiefThrow"),
          ("Dance", "ThiefDance")]
TRIGGERS = [("walk", "Walk"), ("idle", "Idle"), ("hit", "Hit"), ("throw", "Throw"), ("dance", "Dance")]

CONTROLLER = {"kind": "AnimatorController", "fields": {
    "defaultState": "Idle",
    "parameters": [{"name": t, "type": "Trigger"} for t, _ in TRIGGERS],
    "states": [{"name": s, "clip": f"clips/thief/{c}.json"} for s, c in STATES],
    "transitions": [{"from": "", "to": s, "conditions": [{"parameter": t, "mode": "If"}]} for t, s in TRIGGERS]
    + [{"from": "Hit", "to": "Idle", "hasExitTime": True, "exitTime": 1},
       {"from": "Throw", "to": "Idle", "hasExitTime": True, "exitTime": 1}],
}}


def write(path, comment, data):
    """comment: a header line, for formats that allow comments (None for mesh files)."""
    os.makedirs(os.path.dirname(path), exist_ok=True)
    with open(path, "w") as f:
        if comment:
            f.write(f"// {comment}\n// Written by tools/characters/make_thief.py.\n")
        f.write(json.dumps(data, indent=1))
        f.write("\n")


def main():
    content = sys.argv[1] if len(sys.argv) > 1 else os.path.join(os.path.dirname(__file__), "..", "..", "content")
    for name, parts in MESHES.items():
        title = "".join(w.capitalize() for w in name.split("_"))
        write(os.path.join(content, "meshes", "thief", f"{name}.mesh.json"), None,
              {"kind": "Mesh", "name": "Thief" + title, "parts": parts})
    for name, comment, data in CLIPS:
        write(os.path.join(content, "clips", "thief", f"{name}.json"), comment, data)
    write(os.path.join(content, "clips", "thief", "StarsSpin.json"), "The knock-out stars circle the thief's head.",
          STARS_SPIN)
    write(os.path.join(content, "characters", "ThiefAnimator.json"),
          "The thief's animator: each trigger leads to its state from any state; a hit or a throw returns to idle.",
          CONTROLLER)


if __name__ == "__main__":
    main()
