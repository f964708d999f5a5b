#!/usr/bin/env python3
"""Writes the watchers: guard, dog and camera templates (watchers/), their meshes (meshes/watchers/),
scanning, alarm, mark and body clips (clips/watchers/), animators (animators/) and the view cone material.

    tools/content/make_watchers.py [CONTENT_DIR]
"""
import math
from contentlib import *  # noqa: F401,F403

P = part
SKIN = (0.96, 0.78, 0.62); NAVY = (0.13, 0.17, 0.34); BLUE = (0.2, 0.38, 0.78); BLACK = (0.1, 0.1, 0.12)
GOLD = (0.97, 0.8, 0.2)
W = 'meshes/watchers/'
write_mesh(W + 'guard_hips.mesh.json', 'GuardHips', [
    P('box', [0.36, 0.22, 0.22], [0, 0, 0], NAVY),
    P('box', [0.38, 0.05, 0.24], [0, 0.08, 0], BLACK),
    P('box', [0.07, 0.05, 0.02], [0, 0.08, 0.125], GOLD),
], 'The guard: blue uniform, cap and baton; each body part is a mesh of its own so it can go limp.')
write_mesh(W + 'guard_torso.mesh.json', 'GuardTorso', [
    P('box', [0.42, 0.46, 0.26], [0, 0, 0], BLUE),
    P('box', [0.2, 0.06, 0.27], [0, 0.21, 0], (0.16, 0.3, 0.64)),
    P('box', [0.07, 0.2, 0.02], [0, 0.07, 0.132], NAVY),
    P('box', [0.08, 0.09, 0.02], [0.12, 0.09, 0.135], GOLD),
    P('box', [0.1, 0.08, 0.02], [-0.11, 0.06, 0.133], (0.16, 0.3, 0.64)),
    P('box', [0.12, 0.05, 0.3], [-0.2, 0.21, 0], (0.16, 0.3, 0.64)),
    P('box', [0.12, 0.05, 0.3], [0.2, 0.21, 0], (0.16, 0.3, 0.64)),
])
write_mesh(W + 'guard_head.mesh.json', 'GuardHead', [
    P('sphere', [0.3, 0.32, 0.3], [0, 0.02, 0], SKIN, seg=10),
    P('sphere', [0.06, 0.06, 0.06], [0, 0.0, 0.15], (0.92, 0.66, 0.5), seg=6),
    P('sphere', [0.035, 0.035, 0.035], [-0.06, 0.05, 0.135], BLACK, seg=6),
    P('sphere', [0.035, 0.035, 0.035], [0.06, 0.05, 0.135], BLACK, seg=6),
    P('box', [0.12, 0.02, 0.02], [0, -0.07, 0.14], (0.6, 0.3, 0.25)),
    P('cylinder', [0.33, 0.12, 0.33], [0, 0.16, 0], NAVY, seg=10),
    P('box', [0.26, 0.03, 0.14], [0, 0.11, 0.17], BLACK),
    P('box', [0.06, 0.05, 0.02], [0, 0.17, 0.165], GOLD),
])
write_mesh(W + 'guard_arm.mesh.json', 'GuardArm', [
    P('capsule', [0.12, 0.48, 0.12], [0, -0.22, 0], BLUE, seg=8),
    P('sphere', [0.11, 0.11, 0.11], [0, -0.49, 0], SKIN, seg=8),
])
write_mesh(W + 'guard_leg.mesh.json', 'GuardLeg', [
    P('capsule', [0.15, 0.78, 0.15], [0, -0.4, 0], NAVY, seg=8),
    P('box', [0.14, 0.08, 0.26], [0, -0.83, 0.05], BLACK),
])
write_mesh(W + 'guard_baton.mesh.json', 'GuardBaton', [
    P('cylinder', [0.05, 0.5, 0.05], [0, 0, 0], BLACK, seg=6),
    P('cylinder', [0.07, 0.04, 0.07], [0, -0.17, 0], (0.3, 0.3, 0.32), seg=6),
])
write_mesh(W + 'radio.mesh.json', 'Radio', [
    P('box', [0.08, 0.12, 0.05], [0, 0, 0], BLACK),
    P('box', [0.015, 0.1, 0.015], [0.025, 0.1, 0], BLACK),
])
write_mesh(W + 'alarm_light.mesh.json', 'AlarmLight', [
    P('sphere', [0.07, 0.07, 0.07], [0, 0, 0], (1.0, 0.12, 0.1), seg=8),
], 'The red light that pulses while a watcher checks or has found the thief.')

FUR = (0.62, 0.42, 0.24); LFUR = (0.85, 0.7, 0.5); DFUR = (0.4, 0.26, 0.14); RED = (0.85, 0.12, 0.15)
write_mesh(W + 'dog_torso.mesh.json', 'DogTorso', [
    P('capsule', [0.42, 0.95, 0.42], [0, 0, 0], FUR, [90, 0, 0], 10),
    P('sphere', [0.36, 0.36, 0.36], [0, -0.02, 0.28], LFUR, seg=8),
    P('cylinder', [0.34, 0.07, 0.34], [0, 0.1, 0.4], RED, [-60, 0, 0], 10),
    P('box', [0.06, 0.08, 0.02], [0, 0.0, 0.55], GOLD),
], 'The guard dog: a stocky four-legged shape with a red collar.')
write_mesh(W + 'dog_head.mesh.json', 'DogHead', [
    P('box', [0.32, 0.28, 0.3], [0, 0, 0], FUR),
    P('box', [0.2, 0.15, 0.22], [0, -0.05, 0.22], LFUR),
    P('sphere', [0.08, 0.06, 0.06], [0, 0.0, 0.33], BLACK, seg=6),
    P('sphere', [0.05, 0.05, 0.05], [-0.08, 0.06, 0.15], BLACK, seg=6),
    P('sphere', [0.05, 0.05, 0.05], [0.08, 0.06, 0.15], BLACK, seg=6),
    P('box', [0.08, 0.16, 0.12], [-0.17, 0.1, -0.04], DFUR, [0, 0, 25]),
    P('box', [0.08, 0.16, 0.12], [0.17, 0.1, -0.04], DFUR, [0, 0, -25]),
])
write_mesh(W + 'dog_leg.mesh.json', 'DogLeg', [
    P('cylinder', [0.11, 0.36, 0.11], [0, -0.18, 0], FUR, seg=6),
    P('box', [0.13, 0.06, 0.16], [0, -0.36, 0.03], LFUR),
])
write_mesh(W + 'dog_tail.mesh.json', 'DogTail', [
    P('cylinder', [0.06, 0.3, 0.06], [0, 0.15, 0], DFUR, seg=6),
    P('sphere', [0.08, 0.08, 0.08], [0, 0.3, 0], LFUR, seg=6),
])

GREY = (0.78, 0.8, 0.83); DGREY = (0.35, 0.37, 0.4)
write_mesh(W + 'camera_pole.mesh.json', 'CameraPole', [
    P('box', [0.5, 0.1, 0.5], [0, 0.05, 0], DGREY),
    P('cylinder', [0.14, 3.0, 0.14], [0, 1.5, 0], DGREY, seg=8),
    P('box', [0.1, 0.1, 0.45], [0, 3.0, 0.18], DGREY),
    P('box', [0.32, 0.42, 0.2], [0, 1.0, 0.16], (0.95, 0.82, 0.2)),
    P('box', [0.1, 0.1, 0.04], [0, 1.05, 0.27], (0.9, 0.15, 0.15)),
    P('box', [0.26, 0.04, 0.02], [0, 0.88, 0.265], BLACK),
], 'The security camera: a pole with a switch box at its base (the thief switches the camera off there) and an arm for the swivel.')
write_mesh(W + 'camera_head.mesh.json', 'CameraHead', [
    P('box', [0.3, 0.26, 0.5], [0, 0, 0.05], GREY),
    P('box', [0.36, 0.04, 0.6], [0, 0.15, 0.08], (0.9, 0.91, 0.93)),
    P('cylinder', [0.18, 0.1, 0.18], [0, 0, 0.34], BLACK, [90, 0, 0], 10),
    P('cylinder', [0.1, 0.02, 0.1], [0, 0, 0.39], (0.3, 0.45, 0.75), [90, 0, 0], 10),
    P('cylinder', [0.1, 0.14, 0.1], [0, 0.2, -0.1], DGREY, seg=8),
])

# Suspicion "?" and alarm "!" marks, built of boxes in the XY plane (they face the camera).
Y = (1.0, 0.86, 0.1); R = (0.95, 0.12, 0.1)
write_mesh(W + 'mark_question.mesh.json', 'MarkQuestion', [
    P('box', [0.26, 0.08, 0.08], [0, 0.42, 0], Y),
    P('box', [0.08, 0.16, 0.08], [-0.13, 0.36, 0], Y),
    P('box', [0.08, 0.2, 0.08], [0.13, 0.32, 0], Y),
    P('box', [0.16, 0.08, 0.08], [0.06, 0.2, 0], Y),
    P('box', [0.08, 0.12, 0.08], [0, 0.12, 0], Y),
    P('box', [0.1, 0.1, 0.1], [0, -0.03, 0], Y),
], 'The suspicion mark (yellow "?") over a watcher that checks the thief.')
write_mesh(W + 'mark_exclamation.mesh.json', 'MarkExclamation', [
    P('box', [0.1, 0.32, 0.1], [0, 0.28, 0], R),
    P('box', [0.12, 0.12, 0.12], [0, -0.03, 0], R),
], 'The alarm mark (red "!") over a watcher that has found the thief.')
write_mesh(W + 'star.mesh.json', 'Star', [
    P('box', [0.2, 0.05, 0.05], [0, 0, 0], GOLD),
    P('box', [0.2, 0.05, 0.05], [0, 0, 0], GOLD, [0, 0, 60]),
    P('box', [0.2, 0.05, 0.05], [0, 0, 0], GOLD, [0, 0, 120]),
    P('sphere', [0.08, 0.08, 0.08], [0, 0, 0], (1.0, 0.95, 0.5), seg=6),
], 'A star circling a knocked-out guard.')

def fan(rel, name, rng, half, color, apex_a, edge_a, n=10, comment=None):
    verts = [[0, 0, 0]]
    cols = [list(color) + [apex_a]]
    for i in range(n + 1):
        t = math.radians(-half + 2 * half * i / n)
        verts.append([round(rng * math.sin(t), 4), 0, round(rng * math.cos(t), 4)])
        cols.append(list(color) + [edge_a])
    tris = []
    for i in range(n):
        tris += [0, i + 1, i + 2]
    write_mesh(rel, name, None, comment, (verts, cols, tris))

def wedge(rel, name, rng, half, height, n=6, comment=None):
    verts = [[0, 0, 0], [0, height, 0]]
    for i in range(n + 1):
        t = math.radians(-half + 2 * half * i / n)
        x, z = round(rng * math.sin(t), 4), round(rng * math.cos(t), 4)
        verts += [[x, 0, z], [x, height, z]]
    cols = [[1, 1, 1]] * len(verts)
    tris = []
    for i in range(n):
        a, b = 2 + 2 * i, 4 + 2 * i
        tris += [1, b + 1, a + 1]      # top
        tris += [0, a, b]              # bottom
    write_mesh(rel, name, None, comment, (verts, cols, tris))

VIEW = {'guard': (10.0, 28), 'dog': (9.5, 32), 'camera': (11.0, 22)}
# Warm, fairly strong colours: a pale yellow vanished on the cream path, and the
# player must read the danger at a glance on the path and on the grass.
fan(W + 'view_cone_guard.mesh.json', 'ViewConeGuard', 10.0, 28, (1.0, 0.55, 0.1), 0.75, 0.4,
    comment="The guard's view on the ground: a soft fan, strong near the watcher and fading outwards.")
fan(W + 'view_cone_dog.mesh.json', 'ViewConeDog', 9.5, 32, (1.0, 0.45, 0.1), 0.75, 0.4,
    comment="The dog's view on the ground.")
fan(W + 'view_cone_camera.mesh.json', 'ViewConeCamera', 11.0, 22, (1.0, 0.25, 0.25), 0.75, 0.4,
    comment="The camera's view on the ground.")
for k, (rng, half) in VIEW.items():
    wedge(W + 'view_volume_%s.mesh.json' % k, 'ViewVolume' + k.capitalize(), rng, half, 2.2,
          comment='The %s view volume: the ground fan raised 2.2 m, used as a convex trigger.' % k)

C = 'clips/watchers/'
# Scanning clips of the rotation targets (the head pivot of a guard or dog, the swivel of a camera).
clip(C + 'GuardScan.json', 'GuardScan', 'Loop', [('', 'LocalRotation', rot_y(110, 6))],
     "A guard's scan: the head sweeps over each shoulder (110 degrees to each side) every 6 s.")
clip(C + 'GuardScanWide.json', 'GuardScanWide', 'Loop', [('', 'LocalRotation', rot_y(135, 8))],
     "A guard's wide scan (a patrol point may ask for it): 135 degrees to each side every 8 s.")
clip(C + 'DogScan.json', 'DogScan', 'Loop', [('', 'LocalRotation', rot_y(120, 4))],
     "A dog's scan: quick looks round, 120 degrees to each side every 4 s.")
clip(C + 'CameraScan.json', 'CameraScan', 'Loop', [('', 'LocalRotation', rot_y(120, 8))],
     "A camera's scan: the swivel sweeps 120 degrees to each side every 8 s.")
clip(C + 'CameraScanSlow.json', 'CameraScanSlow', 'Loop', [('', 'LocalRotation', rot_y(100, 10))],
     "A camera's slow scan: 100 degrees to each side every 10 s.")
# The alarm light (on the clip player of the light's holder, the light itself is "Light").
clip(C + 'RedLightPulse.json', 'RedLightPulse', 'Loop',
     [('Light', 'LocalScale', [(0, [1, 1, 1]), (0.25, [1.9, 1.9, 1.9]), (0.5, [1, 1, 1])])],
     'The alarm light pulses while a watcher checks the thief or has found it.')
clip(C + 'AlarmLightOff.json', 'AlarmLightOff', 'Once',
     [('Light', 'LocalScale', [(0, [1, 1, 1]), (0.2, [0.3, 0.3, 0.3])])],
     "The alarm light's default clip: it dims back to its resting glow (a watcher that has caught the thief or is out of action).")
# Indicators and stars.
clip(C + 'MarkPop.json', 'MarkPop', 'Once',
     [('', 'LocalScale', [(0, [0, 0, 0]), (0.12, [1.3, 1.3, 1.3]), (0.22, [1, 1, 1])])],
     'A suspicion or alarm mark pops up when it is shown.')
clip(C + 'StarsSpin.json', 'StarsSpin', 'Loop',
     [('', 'LocalRotation', [(0, [0, 0, 0]), (1.6, [0, 360, 0])])],
     'Stars circle a knocked-out guard.')

C = 'clips/watchers/'
def pose_clip(rel, name, wrap, bones, rest, frames, comment, extra=()):
    """frames: list of (time, {bone: euler}); every bone is keyed in every frame (rest when absent),
    so a clip never leaves a limb where the previous one put it."""
    curves = []
    for bone in bones:
        keys = [(t, pose.get(bone, rest.get(bone, [0, 0, 0]))) for t, pose in frames]
        curves.append((bone, 'LocalRotation', keys))
    curves += list(extra)
    clip(rel, name, wrap, curves, comment)

GB = ['Hips', 'Hips/Torso', 'Hips/Torso/ArmL', 'Hips/Torso/ArmR', 'Hips/LegL', 'Hips/LegR']
H, T, AL, AR, LL, LR = GB
hips_y = lambda *ks: ('Hips', 'LocalPosition', [(t, [0, y, 0]) for t, y in ks])
pose_clip(C + 'GuardIdle.json', 'GuardIdle', 'Loop', GB, {}, [
    (0, {}), (1.2, {T: [3, 0, 0], AL: [0, 0, -4], AR: [0, 0, 4]}), (2.4, {})],
    'Guard: standing, breathing.', [hips_y((0, 0.95), (2.4, 0.95))])
def walk(name, amp, period, comment, lean=0):
    q = period / 2
    pose_clip(C + name + '.json', name, 'Loop', GB, {}, [
        (0, {T: [lean, 0, 0], LL: [amp, 0, 0], LR: [-amp, 0, 0], AL: [-amp * 0.8, 0, 0], AR: [amp * 0.8, 0, 0]}),
        (q, {T: [lean, 0, 0], LL: [-amp, 0, 0], LR: [amp, 0, 0], AL: [amp * 0.8, 0, 0], AR: [-amp * 0.8, 0, 0]}),
        (period, {T: [lean, 0, 0], LL: [amp, 0, 0], LR: [-amp, 0, 0], AL: [-amp * 0.8, 0, 0], AR: [amp * 0.8, 0, 0]})],
        comment, [hips_y((0, 0.95), (q / 2, 0.99), (q, 0.95), (q * 1.5, 0.99), (period, 0.95))])
walk('GuardWalk', 30, 0.7, 'Guard: walking briskly to the thief.', 6)
walk('GuardPatrol', 18, 1.1, 'Guard: the slow patrol walk (walking in circles).')
pose_clip(C + 'GuardSurprise.json', 'GuardSurprise', 'Once', GB, {}, [
    (0, {}), (0.15, {T: [-12, 0, 0], AL: [0, 0, -50], AR: [0, 0, 50], LL: [-8, 0, 0]}),
    (0.5, {T: [-6, 0, 0], AL: [0, 0, -30], AR: [0, 0, 30]})],
    'Guard: startled by something odd (the check begins).', [hips_y((0, 0.95), (0.15, 1.05), (0.3, 0.95))])
pose_clip(C + 'GuardAnger.json', 'GuardAnger', 'Once', GB, {}, [
    (0, {}), (0.2, {T: [10, 0, 0], AR: [-160, 0, 0], AL: [0, 0, -30]}),
    (0.35, {T: [10, 0, 0], AR: [-140, 0, 0], AL: [0, 0, -30]}),
    (0.5, {T: [10, 0, 0], AR: [-160, 0, 0], AL: [0, 0, -30]})],
    'Guard: found the thief and raises the baton.')
pose_clip(C + 'GuardHit.json', 'GuardHit', 'Once', GB, {}, [
    (0, {AR: [-160, 0, 0], T: [5, 0, 0]}), (0.25, {AR: [-170, 0, 0], T: [-5, 0, 0]}),
    (0.45, {AR: [-20, 0, 0], T: [20, 0, 0]}), (0.8, {AR: [-10, 0, 0], T: [8, 0, 0]})],
    'Guard: strikes the thief with the baton.')
pose_clip(C + 'GuardCatch.json', 'GuardCatch', 'Once', GB, {}, [
    (0, {}), (0.25, {T: [18, 0, 0], AL: [-80, 0, 0], AR: [-80, 0, 0]}), (0.6, {T: [10, 0, 0], AL: [-70, 0, 0], AR: [-70, 0, 0]})],
    'Guard: grabs for the thief.')

DB = ['Torso', 'Torso/Head', 'Torso/Tail', 'Torso/LegFL', 'Torso/LegFR', 'Torso/LegBL', 'Torso/LegBR']
T, HD, TL, FL, FR, BL, BR = DB
rest = {TL: [-40, 0, 0]}
torso = lambda *ks: ('Torso', 'LocalPosition', [(t, p) for t, p in ks])
pose_clip(C + 'DogIdle.json', 'DogIdle', 'Loop', DB, rest, [
    (0, {TL: [-40, 0, 25]}), (0.25, {TL: [-40, 0, -25]}), (0.5, {TL: [-40, 0, 25]})],
    'Dog: standing, wagging its tail.', [torso((0, [0, 0.5, 0]), (0.5, [0, 0.5, 0]))])
def dogwalk(name, amp, period, comment):
    q = period / 2
    a = {FL: [amp, 0, 0], BR: [amp, 0, 0], FR: [-amp, 0, 0], BL: [-amp, 0, 0], TL: [-30, 0, 10]}
    b = {FL: [-amp, 0, 0], BR: [-amp, 0, 0], FR: [amp, 0, 0], BL: [amp, 0, 0], TL: [-30, 0, -10]}
    pose_clip(C + name + '.json', name, 'Loop', DB, rest, [(0, a), (q, b), (period, a)], comment,
              [torso((0, [0, 0.5, 0]), (q / 2, [0, 0.53, 0]), (q, [0, 0.5, 0]), (q * 1.5, [0, 0.53, 0]), (period, [0, 0.5, 0]))])
dogwalk('DogWalk', 35, 0.45, 'Dog: running at the thief.')
dogwalk('DogPatrol', 20, 0.8, 'Dog: trotting its patrol (walking in circles).')
pose_clip(C + 'DogSurprise.json', 'DogSurprise', 'Once', DB, rest, [
    (0, {}), (0.15, {T: [-15, 0, 0], TL: [-80, 0, 0]}), (0.5, {T: [-6, 0, 0], TL: [-70, 0, 0]})],
    'Dog: ears up, something smells odd (the check begins).', [torso((0, [0, 0.5, 0]), (0.15, [0, 0.6, -0.05]), (0.35, [0, 0.5, 0]))])
pose_clip(C + 'DogAnger.json', 'DogAnger', 'Once', DB, rest, [
    (0, {}), (0.2, {T: [8, 0, 0], TL: [-5, 0, 0], FL: [-20, 0, 0], FR: [-20, 0, 0]}),
    (0.3, {T: [10, 0, 3], TL: [-5, 0, 0], FL: [-20, 0, 0], FR: [-20, 0, 0]}),
    (0.4, {T: [8, 0, -3], TL: [-5, 0, 0], FL: [-20, 0, 0], FR: [-20, 0, 0]})],
    'Dog: growls, ready to run at the thief.', [torso((0, [0, 0.5, 0]), (0.2, [0, 0.44, 0]))])
pose_clip(C + 'DogHit.json', 'DogHit', 'Once', DB, rest, [
    (0, {}), (0.15, {T: [-10, 0, 0], FL: [-40, 0, 0], FR: [-40, 0, 0]}), (0.35, {T: [10, 0, 0]}), (0.6, {})],
    'Dog: lunges and bites.', [torso((0, [0, 0.5, 0]), (0.15, [0, 0.62, 0.1]), (0.35, [0, 0.5, 0.3]), (0.6, [0, 0.5, 0]))])
pose_clip(C + 'DogCatch.json', 'DogCatch', 'Once', DB, rest, [
    (0, {}), (0.2, {T: [-35, 0, 0], FL: [-50, 0, 0], FR: [-50, 0, 0], TL: [-80, 0, 0]}),
    (0.5, {T: [-20, 0, 0], TL: [-60, 0, 0]}), (0.8, {TL: [-40, 0, 30]}), (1.0, {TL: [-40, 0, -30]})],
    'Dog: jumps for the bone, then sits happily with it.',
    [torso((0, [0, 0.5, 0]), (0.2, [0, 0.95, 0]), (0.5, [0, 0.55, 0]), (0.8, [0, 0.5, 0]))])

def controller(rel, comment, states):
    names = ['idle', 'walk', 'walkInCircles', 'anger', 'surprise', 'hit', 'catch']
    params = ',\n'.join('      {"name": "%s", "type": "Trigger"}' % n for n in names)
    st = ',\n'.join('      {"name": "%s", "clip": "%s"}' % (n, states[n]) for n in names)
    tr = ',\n'.join('      {"to": "%s", "conditions": [{"parameter": "%s"}], "canTransitionToSelf": true}' % (n, n) for n in names)
    write_json(rel, '''// %s
// Every trigger leads from any state to its own state; a trigger set again in its state
// restarts it (so no trigger waits around to fire later).
{
  "kind": "AnimatorController",
  "fields": {
    "defaultState": "idle",
    "parameters": [
%s
    ],
    "states": [
%s
    ],
    "transitions": [
%s
    ]
  }
}
''' % (comment, params, st, tr))
controller('animators/Guard.json', "The guard's animator: its moods and moves behind the watcher's triggers.",
           {'idle': C + 'GuardIdle.json', 'walk': C + 'GuardWalk.json', 'walkInCircles': C + 'GuardPatrol.json',
            'anger': C + 'GuardAnger.json', 'surprise': C + 'GuardSurprise.json', 'hit': C + 'GuardHit.json',
            'catch': C + 'GuardCatch.json'})
controller('animators/Dog.json', "The dog's animator: its moods and moves behind the watcher's triggers.",
           {'idle': C + 'DogIdle.json', 'walk': C + 'DogWalk.json', 'walkInCircles': C + 'DogPatrol.json',
            'anger': C + 'DogAnger.json', 'surprise': C + 'DogSurprise.json', 'hit': C + 'DogHit.json',
            'catch': C + 'DogCatch.json'})

W = 'meshes/watchers/'; C = 'clips/watchers/'
write_json('materials/ViewCone.json', '''// The watchers' view cones on the ground: blended, the cone's own vertex colours fade it outwards.
{"kind": "Material", "fields": {"name": "ViewCone", "color": [1, 1, 1, 0.9]}}
''')
def rb(mass): return comp('Rigidbody', mass=mass, isKinematic=True, drag=0.05, angularDrag=0.3)
def joint(to, anchor, axis, s1, s2, tw):
    return comp('ConeTwistJoint', connectedBody=to, anchor=anchor, axis=axis, swingSpan1=s1, swingSpan2=s2, twistSpan=tw)
def alarm(name, pos):
    return obj(name, pos, comps=[comp('ClipPlayer', clip=C + 'AlarmLightOff.json',
                                       clips=[C + 'AlarmLightOff.json', C + 'RedLightPulse.json'], playAutomatically=False)],
               children=[obj('Light', scale=[0.3, 0.3, 0.3], comps=meshc(W + 'alarm_light.mesh.json'))])
def sound(link):
    # Plays the effect each time its object is switched on (game/sound/SoundEffect.h).
    return comp('SoundEffect', sound='audio/links/%s.json' % link, playOnEnable=True)
def marks(pos, alarm_sound='Alarm'):
    def mark(name, mesh, link):
        return obj(name, active=False, comps=[comp('LookAtCameraObject'),
                   comp('ClipPlayer', clip=C + 'MarkPop.json', playAutomatically=True), sound(link)] + meshc(W + mesh))
    return obj('Marks', pos, children=[mark('Suspicion', 'mark_question.mesh.json', 'SuspicionBlip'),
                                       mark('Alarm', 'mark_exclamation.mesh.json', alarm_sound)])
def look_pivot(pos, scans, kind, view_down):
    return obj('LookPivot', pos, comps=[comp('ClipPlayer', clip=scans[0], clips=scans, playAutomatically=True)], children=[
        obj('LookTarget', [0, -0.1 if kind != 'camera' else -2.0, 3 if kind != 'camera' else 4]),
        obj('View', [0, -view_down, 0], comps=[comp('ConvexMeshCollider', isTrigger=True, mesh=W + 'view_volume_%s.mesh.json' % kind), comp('EnemyFieldOfView')],
            children=[obj('Cone', [0, 0.04 + view_down * 0, 0], comps=meshc(W + 'view_cone_%s.mesh.json' % kind, 'materials/ViewCone.json'))]),
    ])
def hitfx(pos):
    return obj('HitFx', pos, comps=[comp('ParticleEffect', duration=0.4, looping=False, playOnActivation=False,
        startLifetimeMin=0.35, startLifetimeMax=0.6, startSpeedMin=2, startSpeedMax=4.5, startSizeMin=0.08, startSizeMax=0.16,
        startColor=[1, 0.95, 0.6], gravityModifier=0.5, maxParticles=40, simulationSpace='World', rateOverTime=0,
        bursts=[{'time': 0, 'count': 18}], shape='Sphere', shapeRadius=0.1, sizeOverLifetimeStart=1, sizeOverLifetimeEnd=0.2,
        colorOverLifetime=[{'time': 0, 'color': [1, 1, 1, 1]}, {'time': 1, 'color': [1, 0.6, 0.2, 0]}])])
def touch(collider):
    return obj('Touch', comps=[collider, comp('EnemyTriggerModule')])

# ---------------------------------------------------------------- guard
def limb(name, pos, mesh, mass, col, jt, children=None):
    return obj(name, pos, comps=[rb(mass), col, jt] + meshc(W + mesh), children=children)
stars = obj('Stars', [0, 0.4, 0], active=False, comps=[comp('ClipPlayer', clip=C + 'StarsSpin.json', playAutomatically=True),
                                                       sound('KnockOut')],
            children=[obj('Star%d' % (i + 1), [round(0.28 * x, 3), 0, round(0.28 * z, 3)], comps=meshc(W + 'star.mesh.json'))
                      for i, (x, z) in enumerate([(0, 1), (0.866, -0.5), (-0.866, -0.5)])])
guard_body = obj('Body', comps=[comp('Animator', controller='animators/Guard.json'), comp('RigBuilder', layers=[{'rig': 'Body/Rig'}])], children=[
    obj('Hips', [0, 0.95, 0], comps=[rb(10), comp('BoxCollider', size=[0.36, 0.22, 0.22])] + meshc(W + 'guard_hips.mesh.json'), children=[
        obj('Torso', [0, 0.34, 0], comps=[rb(15), comp('BoxCollider', size=[0.42, 0.46, 0.26]),
                                           joint('Body/Hips', [0, -0.23, 0], [0, 1, 0], 30, 30, 20)] + meshc(W + 'guard_torso.mesh.json'), children=[
            limb('Head', [0, 0.4, 0], 'guard_head.mesh.json', 4, comp('SphereCollider', radius=0.16),
                 joint('Body/Hips/Torso', [0, -0.16, 0], [0, 1, 0], 40, 40, 40), [stars]),
            limb('ArmL', [-0.27, 0.18, 0], 'guard_arm.mesh.json', 2, comp('CapsuleCollider', radius=0.06, height=0.5, direction=1, center=[0, -0.25, 0]),
                 joint('Body/Hips/Torso', [0, 0, 0], [0, -1, 0], 70, 70, 30)),
            limb('ArmR', [0.27, 0.18, 0], 'guard_arm.mesh.json', 2, comp('CapsuleCollider', radius=0.06, height=0.5, direction=1, center=[0, -0.25, 0]),
                 joint('Body/Hips/Torso', [0, 0, 0], [0, -1, 0], 70, 70, 30),
                 [obj('Baton', [0, -0.5, 0.1], [90, 0, 0], comps=meshc(W + 'guard_baton.mesh.json'))]),
            obj('Radio', [-0.15, 0.14, 0.14], comps=meshc(W + 'radio.mesh.json'), children=[alarm('AlarmLight', [0, 0.1, 0.03])]),
        ]),
        limb('LegL', [-0.1, -0.08, 0], 'guard_leg.mesh.json', 5, comp('CapsuleCollider', radius=0.075, height=0.8, direction=1, center=[0, -0.4, 0]),
             joint('Body/Hips', [0, 0, 0], [0, -1, 0], 60, 30, 10)),
        limb('LegR', [0.1, -0.08, 0], 'guard_leg.mesh.json', 5, comp('CapsuleCollider', radius=0.075, height=0.8, direction=1, center=[0, -0.4, 0]),
             joint('Body/Hips', [0, 0, 0], [0, -1, 0], 60, 30, 10)),
    ]),
    obj('Rig', comps=[comp('Rig', weight=1)], children=[
        obj('HeadAim', comps=[comp('AimConstraint', constrainedObject='Body/Hips/Torso/Head', sourceObject='LookPivot/LookTarget')])]),
])


def colliders_off_until_knock_out(o):
    """The ragdoll limbs' colliders ship switched off (the knock-out switches them on): standing inside the
    guard's own volumes and its stage's, each would cost a collision test a frame for nothing."""
    comps = o.get('components', [])
    if any(c['type'] == 'Rigidbody' for c in comps):
        for c in comps:
            if c['type'].endswith('Collider'):
                c['enabled'] = False
    for child in o.get('children', []):
        colliders_off_until_knock_out(child)


colliders_off_until_knock_out(guard_body)
guard = {'kind': 'template', 'name': 'Guard', 'components': [
    comp('Enemy', triggerModule='Touch',
         visualModule=dict(selfAnimator='Body', ragdoll=['Body/Hips', 'Body/Hips/Torso', 'Body/Hips/Torso/Head', 'Body/Hips/Torso/ArmL',
                                                         'Body/Hips/Torso/ArmR', 'Body/Hips/LegL', 'Body/Hips/LegR'],
                           rigBuilder='Body', hitPS='HitFx', susAnimation='Marks/Suspicion', alarmAnimation='Marks/Alarm',
                           starsBaseObject='Body/Hips/Torso/Head/Stars', deathDelay=0.6, hitPSDelay=0.35, rigDisableDuration=0.5),
         searchModule=dict(fieldOfView='LookPivot/View', rotateTargetAnimation='LookPivot', alarmAnimation='Body/Hips/Torso/Radio/AlarmLight',
                           baseTarget='LookPivot', target='TurnAwayTarget', checkPlayerTime=2.5, killPlayerDelay=0.8, lookAtSpeed=120,
                           startTurnAwaySpeed=250, endTurnAwaySpeed=200, turnAwayTime=0.5),
         moveModule=dict(navMeshAgent='', isWalkInCircles=True, walkInCirclesSpeed=1.2, speed=3.5),
         typeCreature='People', walkDelay=0.6, stikeBlowDelay=0.5),
    comp('NavMeshAgent', radius=0.4, height=1.9, speed=3.5, angularSpeed=360, acceleration=12, stoppingDistance=0.2, surfaceFromLevel=True)],
    'children': [guard_body,
                 look_pivot([0, 1.69, 0], [C + 'GuardScan.json', C + 'GuardScanWide.json'], 'guard', 1.69),
                 obj('TurnAwayTarget', [0, 1.69, -2]),
                 touch(comp('CapsuleCollider', isTrigger=True, radius=0.8, height=2.0, direction=1, center=[0, 1, 0])),
                 marks([0, 2.3, 0]),
                 hitfx([0, 1.2, 0.7])]}
write_obj('watchers/Guard.json', guard, '''The guard: blue uniform, cap, baton; built facing +Z (levels turn it toward the thief).
  Body                   animator (animators/Guard.json) and rig builder; Hips/Torso/Head, arms and legs are
                         kinematic rigid bodies with joints: the ragdoll of a knock-out (colliders off until then)
  Body/Rig/HeadAim       the head follows LookPivot/LookTarget (the rig layer faded out on a knock-out)
  Body/Hips/Torso/Radio/AlarmLight  the alarm light's clip player: default "AlarmLightOff", and "RedLightPulse"
  Body/Hips/Torso/Head/Stars  shown on a knock-out
  LookPivot              the rotation target: its clip player's default clip is the scan "GuardScan"
  LookPivot/View         the view volume (a convex trigger) with its translucent cone on the ground
  TurnAwayTarget         the point the nearest turn-away point is picked by (behind the guard)
A level gives each watcher its patrol (moveModule.walkingPoints: points, headings and turn-away points that
are children of the level) with an override; the template's own list is empty.
  Touch                  the body volume (EnemyTriggerModule); Marks/Suspicion "?" and Marks/Alarm "!" (hidden); HitFx''')

# ---------------------------------------------------------------- dog
dog_body = obj('Body', comps=[comp('Animator', controller='animators/Dog.json'), comp('RigBuilder', layers=[{'rig': 'Body/Rig'}])], children=[
    obj('Torso', [0, 0.5, 0], comps=meshc(W + 'dog_torso.mesh.json'), children=[
        obj('Head', [0, 0.22, 0.5], comps=meshc(W + 'dog_head.mesh.json')),
        obj('Tail', [0, 0.12, -0.48], [-40, 0, 0], comps=meshc(W + 'dog_tail.mesh.json')),
        obj('LegFL', [-0.13, -0.12, 0.3], comps=meshc(W + 'dog_leg.mesh.json')),
        obj('LegFR', [0.13, -0.12, 0.3], comps=meshc(W + 'dog_leg.mesh.json')),
        obj('LegBL', [-0.13, -0.12, -0.3], comps=meshc(W + 'dog_leg.mesh.json')),
        obj('LegBR', [0.13, -0.12, -0.3], comps=meshc(W + 'dog_leg.mesh.json')),
        alarm('CollarLight', [0, -0.02, 0.58]),
    ]),
    obj('Rig', comps=[comp('Rig', weight=1)], children=[
        obj('HeadAim', comps=[comp('AimConstraint', constrainedObject='Body/Torso/Head', sourceObject='LookPivot/LookTarget')])]),
])
dog = {'kind': 'template', 'name': 'Dog', 'components': [
    comp('Enemy', triggerModule='Touch',
         visualModule=dict(selfAnimator='Body', rigBuilder='Body', hitPS='HitFx', susAnimation='Marks/Suspicion',
                           alarmAnimation='Marks/Alarm', jumpDelay=0.6, hitPSDelay=0.3, rigDisableDuration=0.5),
         searchModule=dict(fieldOfView='LookPivot/View', rotateTargetAnimation='LookPivot', alarmAnimation='Body/Torso/CollarLight',
                           baseTarget='LookPivot', target='TurnAwayTarget', checkPlayerTime=2.0, killPlayerDelay=0.6, lookAtSpeed=160,
                           startTurnAwaySpeed=300, endTurnAwaySpeed=250, turnAwayTime=0.4),
         moveModule=dict(navMeshAgent='', isWalkInCircles=True, walkInCirclesSpeed=1.6, speed=4.5),
         typeCreature='Dog', objectForCatch='CatchPoint', objectAim='AimPoint', walkDelay=0.4, stikeBlowDelay=0.35),
    comp('NavMeshAgent', radius=0.4, height=1.0, speed=4.5, angularSpeed=420, acceleration=14, stoppingDistance=0.2, surfaceFromLevel=True)],
    'children': [dog_body,
                 look_pivot([0, 0.72, 0.5], [C + 'DogScan.json'], 'dog', 0.72),
                 obj('TurnAwayTarget', [0, 0.72, -2]),
                 obj('CatchPoint', [0, 0.8, 0.85]),
                 obj('AimPoint', [0, 1.1, 0.6]),
                 touch(comp('CapsuleCollider', isTrigger=True, radius=0.8, height=1.4, direction=1, center=[0, 0.7, 0])),
                 marks([0, 1.4, 0.3], alarm_sound='DogBark'),
                 hitfx([0, 0.6, 0.9])]}
write_obj('watchers/Dog.json', dog, '''The guard dog: stocky, four legs, red collar; built facing +Z (levels turn it toward the thief).
  Body                   animator (animators/Dog.json) and rig builder; Torso with Head, Tail and four legs
  Body/Rig/HeadAim       the head follows LookPivot/LookTarget (faded out when the dog catches the bone)
  Body/Torso/CollarLight the alarm light's clip player: default "AlarmLightOff", and "RedLightPulse"
  LookPivot              the rotation target: its clip player's default clip is the scan "DogScan"
  LookPivot/View         the view volume (a convex trigger) with its translucent cone on the ground
  CatchPoint, AimPoint   where the dog catches a thrown bone and what the thief aims it at
  TurnAwayTarget         the point the nearest turn-away point is picked by (behind the dog)
A level gives each watcher its patrol (moveModule.walkingPoints) with an override.
  Touch                  the body volume (EnemyTriggerModule); Marks/Suspicion "?" and Marks/Alarm "!" (hidden); HitFx''')

# ---------------------------------------------------------------- camera
camera = {'kind': 'template', 'name': 'Camera', 'components': [
    comp('Enemy', triggerModule='Touch',
         visualModule=dict(rigBuilder='', susAnimation='Marks/Suspicion', alarmAnimation='Marks/Alarm', rigDisableDuration=0.5),
         searchModule=dict(fieldOfView='LookPivot/View', rotateTargetAnimation='LookPivot', alarmAnimation='LookPivot/Head/AlarmLight',
                           baseTarget='LookPivot', target='TurnAwayTarget', checkPlayerTime=2.0, killPlayerDelay=0.5, lookAtSpeed=90,
                           startTurnAwaySpeed=150, endTurnAwaySpeed=120, turnAwayTime=0.4),
         moveModule=dict(isWalkInCircles=False),
         typeCreature='Camera', walkDelay=0.8, stikeBlowDelay=0.3),
    comp('RigBuilder', layers=[{'rig': 'Rig'}])],
    'children': [
        obj('Pole', comps=meshc(W + 'camera_pole.mesh.json')),
        obj('LookPivot', [0, 3.0, 0.4], comps=[comp('ClipPlayer', clip=C + 'CameraScan.json',
                                                    clips=[C + 'CameraScan.json', C + 'CameraScanSlow.json'], playAutomatically=True)], children=[
            obj('Head', rot=[22, 0, 0], comps=meshc(W + 'camera_head.mesh.json'), children=[alarm('AlarmLight', [0, 0.16, -0.15])]),
            obj('LookTarget', [0, -2.0, 4]),
            obj('View', [0, -3.0, 0], comps=[comp('ConvexMeshCollider', isTrigger=True, mesh=W + 'view_volume_camera.mesh.json'), comp('EnemyFieldOfView')],
                children=[obj('Cone', [0, 0.04, 0], comps=meshc(W + 'view_cone_camera.mesh.json', 'materials/ViewCone.json'))]),
        ]),
        obj('Rig', comps=[comp('Rig', weight=1)], children=[
            obj('HeadAim', comps=[comp('AimConstraint', constrainedObject='LookPivot/Head', sourceObject='LookPivot/LookTarget')])]),
        obj('TurnAwayTarget', [0, 3.0, -2]),
        touch(comp('SphereCollider', isTrigger=True, radius=1.2, center=[0, 0.9, 0])),
        # The thief reaching the switch box switches the camera off: a trigger area over the same volume
        # switches on SwitchOff/Click, whose sound plays as it comes on.
        obj('SwitchOff', comps=[comp('SphereCollider', isTrigger=True, radius=1.2, center=[0, 0.9, 0]),
                                comp('TriggerArea', allTriggerAreaModules={
                                    'Functional': ['EnableGameObjects'],
                                    'enableGameObjectsModule': {'objectAction': 'Enable', 'eventAction': 'OnTriggerEnter',
                                                                'gameObjects': ['SwitchOff/Click']}})],
            children=[obj('Click', active=False, comps=[sound('CameraOff')])]),
        marks([0, 3.75, 0.4]),
    ]}
write_obj('watchers/Camera.json', camera, '''The security camera: a box with a lens on a swivel, on a pole with a switch box at its base; built
facing +Z (levels turn it toward the thief). It has no animator and no navigation agent (it never moves).
  LookPivot              the swivel, the rotation target: its clip player's default clip is the scan "CameraScan"
  LookPivot/Head/AlarmLight  the alarm light's clip player: default "AlarmLightOff", and "RedLightPulse"
  LookPivot/View         the view volume on the ground (a convex trigger) with its translucent cone
  Rig/HeadAim            the lens follows LookPivot/LookTarget (the root's rig builder has it as its layer)
  TurnAwayTarget         the point the nearest turn-away point is picked by (behind the camera)
A level gives the camera one patrol point (moveModule.walkingPoints) for its turn-away points; it never walks.
  Touch                  the body volume round the switch box; Marks/Suspicion "?" and Marks/Alarm "!" (hidden)
  SwitchOff              a trigger area over the switch box that switches on SwitchOff/Click (its "camera off" sound)''')
print('wrote', os.path.normpath(ROOT))
