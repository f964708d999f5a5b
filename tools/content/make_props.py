#!/usr/bin/env python3
"""Writes the disguise props: their meshes (meshes/props/) and templates (props/<theme>/).

    tools/content/make_props.py [CONTENT_DIR]
"""
from contentlib import *  # noqa: F401,F403

P = part
WOOD = (0.74, 0.46, 0.22); IRON = (0.2, 0.21, 0.24)
write_mesh('meshes/props/bench.mesh.json', 'Bench', [
    P('box', [1.4, 0.07, 0.16], [0, 0.46, 0.12], WOOD),
    P('box', [1.4, 0.07, 0.16], [0, 0.46, -0.07], (0.7, 0.43, 0.2)),
    P('box', [1.4, 0.12, 0.05], [0, 0.66, -0.2], WOOD, [-10, 0, 0]),
    P('box', [1.4, 0.12, 0.05], [0, 0.84, -0.23], (0.7, 0.43, 0.2), [-10, 0, 0]),
    P('box', [0.06, 0.46, 0.42], [-0.6, 0.23, 0], IRON),
    P('box', [0.06, 0.46, 0.42], [0.6, 0.23, 0], IRON),
    P('box', [0.06, 0.5, 0.05], [-0.6, 0.7, -0.2], IRON, [-10, 0, 0]),
    P('box', [0.06, 0.5, 0.05], [0.6, 0.7, -0.2], IRON, [-10, 0, 0]),
    P('box', [0.08, 0.05, 0.42], [-0.62, 0.62, 0], IRON),
    P('box', [0.08, 0.05, 0.42], [0.62, 0.62, 0], IRON),
])
BARK = (0.45, 0.29, 0.16)
write_mesh('meshes/props/stump.mesh.json', 'Stump', [
    P('cylinder', [0.75, 0.5, 0.75], [0, 0.25, 0], BARK, seg=9),
    P('cylinder', [0.66, 0.03, 0.66], [0, 0.51, 0], (0.86, 0.7, 0.47), seg=9),
    P('cylinder', [0.34, 0.035, 0.34], [0, 0.52, 0], (0.72, 0.55, 0.33), seg=9),
    P('box', [0.22, 0.16, 0.34], [0.36, 0.08, 0.1], (0.4, 0.26, 0.14), [0, 30, 20]),
    P('box', [0.22, 0.14, 0.3], [-0.3, 0.07, -0.22], (0.4, 0.26, 0.14), [0, -40, -20]),
    P('cylinder', [0.05, 0.1, 0.05], [0.22, 0.56, -0.1], (0.95, 0.93, 0.85), seg=6),
    P('sphere', [0.14, 0.07, 0.14], [0.22, 0.62, -0.1], (0.9, 0.2, 0.18), seg=8),
])
POST = (0.16, 0.3, 0.22)
write_mesh('meshes/props/lamp_post.mesh.json', 'LampPost', [
    P('cylinder', [0.4, 0.12, 0.4], [0, 0.06, 0], POST, seg=8),
    P('cylinder', [0.26, 0.2, 0.26], [0, 0.22, 0], POST, seg=8),
    P('cylinder', [0.11, 2.1, 0.11], [0, 1.35, 0], POST, seg=8),
    P('cylinder', [0.2, 0.06, 0.2], [0, 2.42, 0], POST, seg=8),
    P('cylinder', [0.34, 0.34, 0.34], [0, 2.62, 0], (1.0, 0.93, 0.55), seg=6),
    P('cone', [0.5, 0.24, 0.5], [0, 2.91, 0], POST, seg=6),
    P('sphere', [0.1, 0.1, 0.1], [0, 3.06, 0], POST, seg=6),
])
WHITE = (0.93, 0.95, 0.97); EDGE = (0.62, 0.68, 0.74)
write_mesh('meshes/props/fridge.mesh.json', 'Fridge', [
    P('box', [0.74, 1.62, 0.7], [0, 0.85, 0], WHITE),
    P('box', [0.75, 0.03, 0.71], [0, 1.12, 0], EDGE),
    P('box', [0.05, 0.3, 0.05], [0.28, 1.36, 0.38], EDGE),
    P('box', [0.05, 0.42, 0.05], [0.28, 0.78, 0.38], EDGE),
    P('box', [0.1, 0.04, 0.1], [-0.3, 0.02, 0.28], IRON),
    P('box', [0.1, 0.04, 0.1], [0.3, 0.02, 0.28], IRON),
    P('box', [0.1, 0.04, 0.1], [-0.3, 0.02, -0.28], IRON),
    P('box', [0.1, 0.04, 0.1], [0.3, 0.02, -0.28], IRON),
    P('box', [0.16, 0.12, 0.02], [-0.15, 1.4, 0.355], (0.95, 0.35, 0.3)),
    P('box', [0.12, 0.12, 0.02], [0.05, 0.9, 0.355], (0.3, 0.6, 0.95)),
])
LEAF = (0.26, 0.6, 0.25)
write_mesh('meshes/props/tree.mesh.json', 'Tree', [
    P('cylinder', [0.2, 1.0, 0.2], [0, 0.5, 0], BARK, seg=7),
    P('sphere', [1.1, 0.95, 1.1], [0, 1.35, 0], LEAF, seg=9),
    P('sphere', [0.75, 0.7, 0.75], [0.3, 1.75, 0.1], (0.32, 0.68, 0.28), seg=8),
    P('sphere', [0.7, 0.6, 0.7], [-0.3, 1.65, -0.15], (0.22, 0.54, 0.22), seg=8),
    P('cylinder', [0.36, 0.08, 0.36], [0, 0.04, 0], (0.4, 0.26, 0.14), seg=7),
])

P = part
PLANK = (0.8, 0.6, 0.34); DARKP = (0.62, 0.44, 0.22)
write_mesh('meshes/props/crate.mesh.json', 'Crate', [
    P('box', [0.9, 0.9, 0.9], [0, 0.45, 0], PLANK),
    P('box', [0.94, 0.1, 0.94], [0, 0.05, 0], DARKP),
    P('box', [0.94, 0.1, 0.94], [0, 0.85, 0], DARKP),
    P('box', [0.1, 0.9, 0.94], [-0.42, 0.45, 0], DARKP),
    P('box', [0.1, 0.9, 0.94], [0.42, 0.45, 0], DARKP),
    P('box', [0.08, 1.1, 0.92], [0, 0.45, 0.02], DARKP, [0, 0, 45]),
])
BLUE = (0.2, 0.42, 0.78); RIM = (0.14, 0.3, 0.58)
write_mesh('meshes/props/barrel.mesh.json', 'Barrel', [
    P('cylinder', [0.62, 0.95, 0.62], [0, 0.475, 0], BLUE, seg=10),
    P('cylinder', [0.66, 0.06, 0.66], [0, 0.2, 0], RIM, seg=10),
    P('cylinder', [0.66, 0.06, 0.66], [0, 0.75, 0], RIM, seg=10),
    P('cylinder', [0.5, 0.02, 0.5], [0, 0.96, 0], (0.3, 0.52, 0.86), seg=10),
    P('cylinder', [0.08, 0.04, 0.08], [0.15, 0.98, 0.1], (0.85, 0.85, 0.88), seg=6),
])
PAL = (0.76, 0.6, 0.38)
write_mesh('meshes/props/pallet_stack.mesh.json', 'PalletStack', [
    P('box', [1.1, 0.08, 1.0], [0, 0.04, 0], PAL),
    P('box', [1.1, 0.08, 1.0], [0, 0.2, 0], (0.7, 0.54, 0.33)),
    P('box', [1.1, 0.08, 1.0], [0, 0.36, 0], PAL),
    P('box', [1.1, 0.08, 0.12], [0, 0.12, 0.4], DARKP),
    P('box', [1.1, 0.08, 0.12], [0, 0.12, -0.4], DARKP),
    P('box', [1.1, 0.08, 0.12], [0, 0.28, 0.4], DARKP),
    P('box', [1.1, 0.08, 0.12], [0, 0.28, -0.4], DARKP),
    P('box', [0.9, 0.5, 0.8], [0, 0.65, 0], (0.85, 0.82, 0.7)),
    P('box', [0.92, 0.04, 0.82], [0, 0.7, 0], (0.9, 0.55, 0.2)),
])
YEL = (0.98, 0.76, 0.12); BLK = (0.15, 0.15, 0.17)
write_mesh('meshes/props/forklift.mesh.json', 'Forklift', [
    P('box', [0.8, 0.45, 1.1], [0, 0.42, -0.1], YEL),
    P('box', [0.76, 0.5, 0.4], [0, 0.4, -0.6], (0.85, 0.62, 0.08)),
    P('box', [0.05, 0.7, 0.05], [-0.34, 1.0, -0.05], BLK),
    P('box', [0.05, 0.7, 0.05], [0.34, 1.0, -0.05], BLK),
    P('box', [0.05, 0.7, 0.05], [-0.34, 1.0, -0.5], BLK),
    P('box', [0.05, 0.7, 0.05], [0.34, 1.0, -0.5], BLK),
    P('box', [0.8, 0.05, 0.55], [0, 1.37, -0.27], YEL),
    P('box', [0.7, 1.5, 0.08], [0, 0.8, 0.5], BLK),
    P('box', [0.1, 0.04, 0.6], [-0.2, 0.12, 0.82], (0.5, 0.5, 0.52)),
    P('box', [0.1, 0.04, 0.6], [0.2, 0.12, 0.82], (0.5, 0.5, 0.52)),
    P('cylinder', [0.36, 0.12, 0.36], [-0.42, 0.18, 0.25], BLK, [0, 0, 90], 8),
    P('cylinder', [0.36, 0.12, 0.36], [0.42, 0.18, 0.25], BLK, [0, 0, 90], 8),
    P('cylinder', [0.3, 0.12, 0.3], [-0.42, 0.15, -0.5], BLK, [0, 0, 90], 8),
    P('cylinder', [0.3, 0.12, 0.3], [0.42, 0.15, -0.5], BLK, [0, 0, 90], 8),
])
AL = (0.78, 0.8, 0.84)
write_mesh('meshes/props/ladder.mesh.json', 'Ladder', [
    P('box', [0.06, 1.9, 0.08], [-0.28, 0.9, 0.2], AL, [-12, 0, 0]),
    P('box', [0.06, 1.9, 0.08], [0.28, 0.9, 0.2], AL, [-12, 0, 0]),
    P('box', [0.06, 1.9, 0.08], [-0.28, 0.9, -0.2], AL, [12, 0, 0]),
    P('box', [0.06, 1.9, 0.08], [0.28, 0.9, -0.2], AL, [12, 0, 0]),
    P('box', [0.56, 0.04, 0.1], [0, 0.45, 0.29], (0.95, 0.45, 0.15)),
    P('box', [0.56, 0.04, 0.1], [0, 0.9, 0.2], (0.95, 0.45, 0.15)),
    P('box', [0.56, 0.04, 0.1], [0, 1.35, 0.1], (0.95, 0.45, 0.15)),
    P('box', [0.62, 0.08, 0.16], [0, 1.82, 0], (0.95, 0.45, 0.15)),
])
POT = (0.78, 0.4, 0.24)
write_mesh('meshes/props/potted_palm.mesh.json', 'PottedPalm', [
    P('cylinder', [0.5, 0.45, 0.5], [0, 0.225, 0], POT, seg=8),
    P('cylinder', [0.56, 0.08, 0.56], [0, 0.44, 0], (0.7, 0.34, 0.2), seg=8),
    P('cylinder', [0.1, 1.0, 0.1], [0, 0.95, 0], (0.55, 0.4, 0.22), seg=6),
    P('box', [0.9, 0.04, 0.22], [0.35, 1.45, 0], (0.2, 0.62, 0.24), [0, 0, -25]),
    P('box', [0.9, 0.04, 0.22], [-0.35, 1.45, 0], (0.25, 0.7, 0.28), [0, 0, 25]),
    P('box', [0.22, 0.04, 0.9], [0, 1.45, 0.35], (0.22, 0.66, 0.26), [25, 0, 0]),
    P('box', [0.22, 0.04, 0.9], [0, 1.45, -0.35], (0.18, 0.58, 0.22), [-25, 0, 0]),
])
SNOW = (0.96, 0.97, 1.0)
write_mesh('meshes/props/snowman.mesh.json', 'Snowman', [
    P('sphere', [0.8, 0.75, 0.8], [0, 0.37, 0], SNOW, seg=10),
    P('sphere', [0.58, 0.55, 0.58], [0, 0.95, 0], SNOW, seg=10),
    P('sphere', [0.4, 0.4, 0.4], [0, 1.38, 0], SNOW, seg=10),
    P('cone', [0.07, 0.22, 0.07], [0, 1.38, 0.28], (1.0, 0.5, 0.1), [90, 0, 0], 6),
    P('cylinder', [0.42, 0.04, 0.42], [0, 1.56, 0], BLK, seg=8),
    P('cylinder', [0.26, 0.26, 0.26], [0, 1.7, 0], BLK, seg=8),
    P('cylinder', [0.44, 0.08, 0.44], [0, 1.18, 0], (0.85, 0.15, 0.2), seg=8),
    P('sphere', [0.05, 0.05, 0.05], [-0.08, 1.45, 0.18], BLK, seg=6),
    P('sphere', [0.05, 0.05, 0.05], [0.08, 1.45, 0.18], BLK, seg=6),
])
STONE = (0.9, 0.89, 0.86); PLINTH = (0.8, 0.78, 0.74)
write_mesh('meshes/props/statue.mesh.json', 'Statue', [
    P('box', [0.7, 0.5, 0.7], [0, 0.25, 0], PLINTH),
    P('box', [0.78, 0.06, 0.78], [0, 0.53, 0], STONE),
    P('capsule', [0.2, 0.7, 0.2], [-0.1, 0.9, 0], STONE, seg=8),
    P('capsule', [0.2, 0.7, 0.2], [0.1, 0.9, 0], STONE, seg=8),
    P('box', [0.44, 0.55, 0.26], [0, 1.45, 0], STONE),
    P('sphere', [0.28, 0.3, 0.28], [0, 1.9, 0], STONE, seg=8),
    P('capsule', [0.12, 0.55, 0.12], [-0.3, 1.55, 0], STONE, [0, 0, -20], 6),
    P('capsule', [0.12, 0.6, 0.12], [0.3, 1.8, 0], STONE, [0, 0, 160], 6),
])
write_mesh('meshes/props/vase.mesh.json', 'Vase', [
    P('box', [0.55, 0.9, 0.55], [0, 0.45, 0], (0.32, 0.3, 0.34)),
    P('box', [0.62, 0.06, 0.62], [0, 0.93, 0], (0.85, 0.7, 0.3)),
    P('sphere', [0.45, 0.5, 0.45], [0, 1.2, 0], (0.2, 0.36, 0.75), seg=10),
    P('cylinder', [0.22, 0.25, 0.22], [0, 1.5, 0], (0.2, 0.36, 0.75), seg=10),
    P('cylinder', [0.3, 0.05, 0.3], [0, 1.63, 0], (0.9, 0.78, 0.35), seg=10),
    P('cylinder', [0.47, 0.06, 0.47], [0, 1.2, 0], (0.9, 0.78, 0.35), seg=10),
])
STEEL = (0.72, 0.75, 0.8); DSTEEL = (0.52, 0.55, 0.6)
write_mesh('meshes/props/armour.mesh.json', 'Armour', [
    P('box', [0.6, 0.1, 0.45], [0, 0.05, 0], (0.35, 0.22, 0.12)),
    P('capsule', [0.18, 0.8, 0.18], [-0.12, 0.5, 0], STEEL, seg=8),
    P('capsule', [0.18, 0.8, 0.18], [0.12, 0.5, 0], STEEL, seg=8),
    P('box', [0.5, 0.6, 0.3], [0, 1.15, 0], STEEL),
    P('sphere', [0.7, 0.25, 0.35], [0, 1.45, 0], DSTEEL, seg=8),
    P('capsule', [0.14, 0.6, 0.14], [-0.33, 1.1, 0], DSTEEL, seg=6),
    P('capsule', [0.14, 0.6, 0.14], [0.33, 1.1, 0], DSTEEL, seg=6),
    P('cylinder', [0.3, 0.32, 0.3], [0, 1.7, 0], STEEL, seg=8),
    P('box', [0.2, 0.04, 0.04], [0, 1.72, 0.15], (0.15, 0.15, 0.18)),
    P('cone', [0.08, 0.22, 0.08], [0, 1.96, 0], (0.85, 0.15, 0.2), seg=6),
])
write_mesh('meshes/props/potted_plant.mesh.json', 'PottedPlant', [
    P('cylinder', [0.42, 0.4, 0.42], [0, 0.2, 0], (0.9, 0.88, 0.84), seg=8),
    P('cylinder', [0.46, 0.06, 0.46], [0, 0.41, 0], (0.8, 0.78, 0.74), seg=8),
    P('sphere', [0.6, 0.55, 0.6], [0, 0.7, 0], (0.28, 0.62, 0.3), seg=8),
    P('sphere', [0.4, 0.45, 0.4], [0.12, 0.95, 0.05], (0.34, 0.7, 0.34), seg=8),
    P('sphere', [0.12, 0.12, 0.12], [-0.18, 0.85, 0.2], (0.95, 0.5, 0.7), seg=6),
    P('sphere', [0.12, 0.12, 0.12], [0.2, 0.75, -0.2], (0.95, 0.85, 0.3), seg=6),
])
write_mesh('meshes/props/display_case.mesh.json', 'DisplayCase', [
    P('box', [0.8, 0.8, 0.6], [0, 0.4, 0], (0.45, 0.28, 0.16)),
    P('box', [0.84, 0.05, 0.64], [0, 0.82, 0], (0.85, 0.7, 0.3)),
    P('box', [0.76, 0.6, 0.56], [0, 1.15, 0], (0.72, 0.88, 0.95)),
    P('box', [0.8, 0.04, 0.6], [0, 1.47, 0], (0.85, 0.7, 0.3)),
    P('sphere', [0.2, 0.2, 0.2], [0, 1.0, 0], (0.95, 0.8, 0.2), seg=8),
    P('box', [0.04, 0.62, 0.04], [-0.38, 1.15, 0.28], (0.85, 0.7, 0.3)),
    P('box', [0.04, 0.62, 0.04], [0.38, 1.15, 0.28], (0.85, 0.7, 0.3)),
])

PROPS = {
 'park': [('Bench','bench','belongs in a park (Invisible)'), ('Stump','stump','belongs in a park (Invisible)'),
          ('Tree','tree','belongs in a park (Invisible)'),
          ('LampPost','lamp_post','plausible in a park but odd in the middle of the path (Controversial)'),
          ('Fridge','fridge','absurd in a park (Visible)')],
 'warehouse': [('Crate','crate','belongs in a warehouse (Invisible)'), ('Barrel','barrel','belongs in a warehouse (Invisible)'),
          ('PalletStack','pallet_stack','belongs in a warehouse (Invisible)'),
          ('Forklift','forklift','plausible in a warehouse but odd where it stands (Controversial)'),
          ('Ladder','ladder','plausible in a warehouse but odd where it stands (Controversial)'),
          ('PottedPalm','potted_palm','absurd in a warehouse (Visible)'), ('Snowman','snowman','absurd in a warehouse (Visible)')],
 'museum': [('Statue','statue','belongs in a museum (Invisible)'), ('Vase','vase','a vase on a plinth belongs in a museum (Invisible)'),
          ('Armour','armour','a suit of armour belongs in a museum (Invisible)'),
          ('PottedPlant','potted_plant','plausible in a museum but odd in a gallery (Controversial)'),
          ('DisplayCase','display_case','plausible in a museum but odd in the way (Controversial)')],
}
THEME = {'park': 'Park', 'warehouse': 'Warehouse', 'museum': 'Museum'}
for theme, items in PROPS.items():
    for name, mesh, why in items:
        write_json('props/%s/%s.json' % (theme, name), '''// A %s disguise: %s; what the thief turns into when its option is picked.
{
  "kind": "template",
  "name": "%s",
  "components": [
    {"type": "MeshFilter", "fields": {"mesh": "meshes/props/%s.mesh.json"}},
    {"type": "MeshRenderer"}
  ]
}
''' % (THEME[theme], why, name, mesh))
print('wrote', os.path.normpath(ROOT))
