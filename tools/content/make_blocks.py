#!/usr/bin/env python3
"""Writes the route blocks of the levels (blocks/, meshes/blocks/, clips/blocks/): start, corridor,
speed piece, corners, stage widening and finish by theme, the speed zone and the finish party.

    tools/content/make_blocks.py [CONTENT_DIR]
"""
from contentlib import *  # noqa: F401,F403

P = part
M = 'meshes/blocks/'
THEMES = {
  'park': dict(floor=(0.92, 0.85, 0.66), edge=(0.5, 0.76, 0.36), wall=(0.27, 0.56, 0.26), top=(0.33, 0.65, 0.3), wall_h=0.7,
               stage=(0.55, 0.78, 0.4)),
  'warehouse': dict(floor=(0.7, 0.71, 0.73), edge=(0.95, 0.8, 0.15), wall=(0.3, 0.42, 0.62), top=(0.95, 0.55, 0.15), wall_h=1.0,
                    stage=(0.62, 0.63, 0.66)),
  'museum': dict(floor=(0.94, 0.91, 0.85), edge=(0.72, 0.16, 0.22), wall=(0.52, 0.16, 0.22), top=(0.86, 0.7, 0.3), wall_h=1.1,
                 stage=(0.9, 0.86, 0.78)),
}
def wall(t, cx, cz, sx, sz):
    h = t['wall_h']
    return [P('box', [sx, h - 0.08, sz], [cx, (h - 0.08) / 2, cz], t['wall']),
            P('box', [sx + 0.04, 0.08, sz + 0.04], [cx, h - 0.04, cz], t['top'])]
for name, t in THEMES.items():
    # Path: 4 m of corridor, walls outside a 4 m wide floor.
    parts = [P('box', [4.8, 0.2, 4], [0, -0.1, 2], t['edge']), P('box', [3.0, 0.02, 4], [0, 0.01, 2], t['floor'])]
    parts += wall(t, -2.2, 2, 0.4, 4) + wall(t, 2.2, 2, 0.4, 4)
    write_mesh(M + name + '_path.mesh.json', name.capitalize() + 'Path', parts)
    # Start: 4 m of corridor closed behind, with a start line.
    parts = [P('box', [4.8, 0.2, 4.4], [0, -0.1, -2.2], t['edge']), P('box', [3.0, 0.02, 4], [0, 0.01, -2], t['floor']),
             P('box', [3.0, 0.025, 0.25], [0, 0.012, -0.3], (0.97, 0.97, 0.95))]
    parts += wall(t, -2.2, -2.2, 0.4, 4.4) + wall(t, 2.2, -2.2, 0.4, 4.4) + wall(t, 0, -4.2, 4.8, 0.4)
    write_mesh(M + name + '_start.mesh.json', name.capitalize() + 'Start', parts)
    # Corners: a 4 x 4 square entered at z = 0, walls on the outer sides.
    for side, sx in (('right', -1), ('left', 1)):
        parts = [P('box', [4.8, 0.2, 4.4], [0, -0.1, 2.2], t['edge']), P('box', [3.0, 0.02, 3.0], [0, 0.01, 2], t['floor']),
                 P('box', [2.0, 0.02, 3.0], [-sx * 2.5, 0.01, 2], t['floor']), P('box', [3.0, 0.02, 0.5], [0, 0.01, 0.25], t['floor'])]
        parts += wall(t, sx * 2.2, 2.2, 0.4, 4.4) + wall(t, 0, 4.2, 4.8, 0.4)
        write_mesh(M + name + '_corner_%s.mesh.json' % side, name.capitalize() + 'Corner' + side.capitalize(), parts)
    # Stage widening: 10 x 18 inside, shoulders closing it onto the 4 m corridor at both ends.
    L = 18
    parts = [P('box', [10.8, 0.2, L], [0, -0.1, L / 2], t['edge']), P('box', [9.0, 0.02, L - 1], [0, 0.01, L / 2], t['stage'])]
    if name == 'warehouse':
        parts += [P('box', [0.15, 0.025, L - 2], [x, 0.012, L / 2], t['edge']) for x in (-4.2, 4.2)]
    if name == 'museum':
        parts += [P('box', [2.4, 0.025, L], [0, 0.012, L / 2], t['edge'])]
    if name == 'park':
        parts += [P('box', [3.0, 0.025, L], [0, 0.012, L / 2], t['floor'])]
    parts += wall(t, -5.2, L / 2, 0.4, L + 0.8) + wall(t, 5.2, L / 2, 0.4, L + 0.8)
    for z in (-0.2, L + 0.2):
        parts += wall(t, -3.7, z, 3.4, 0.4) + wall(t, 3.7, z, 3.4, 0.4)
    write_mesh(M + name + '_stage.mesh.json', name.capitalize() + 'StageArea', parts)
    # Finish area: 8 x 10 inside, a banner arch at its entry.
    parts = [P('box', [8.8, 0.2, 10.4], [0, -0.1, 5.2], t['edge']), P('box', [7.6, 0.02, 10.0], [0, 0.01, 5], t['floor'])]
    parts += [P('box', [0.5, 0.025, 0.5], [i * 0.5 - 3.5, 0.013, 0.35 + 0.5 * r],
                (0.1, 0.1, 0.12) if (i + r) % 2 == 0 else (0.97, 0.97, 0.95)) for i in range(15) for r in (0, 1)]
    parts += wall(t, -4.2, 5.2, 0.4, 10.4) + wall(t, 4.2, 5.2, 0.4, 10.4) + wall(t, 0, 10.2, 8.8, 0.4)
    parts += wall(t, -3.2, -0.2, 2.4, 0.4) + wall(t, 3.2, -0.2, 2.4, 0.4)
    write_mesh(M + name + '_finish.mesh.json', name.capitalize() + 'Finish', parts)
# Shared pieces.
write_mesh(M + 'speed_arrows.mesh.json', 'SpeedArrows', [
    P('box', [0.35, 0.02, 1.3], [sx * 0.42, 0.02, 0.9 + z], (1.0, 0.85, 0.2), [0, sx * -40, 0]) for z in (0, 1.5) for sx in (-1, 1)
] + [P('box', [2.6, 0.015, 3.6], [0, 0.015, 1.8], (0.98, 0.62, 0.2))])
write_mesh(M + 'finish_arch.mesh.json', 'FinishArch', [
    P('box', [0.35, 3.2, 0.35], [-3.5, 1.6, 0], (0.95, 0.95, 0.97)),
    P('box', [0.35, 3.2, 0.35], [3.5, 1.6, 0], (0.95, 0.95, 0.97)),
    P('box', [7.4, 0.7, 0.2], [0, 3.0, 0], (0.9, 0.2, 0.25)),
] + [P('box', [0.35, 0.35, 0.22], [-3.4 + i * 0.35 + 0.175, 2.83 + 0.35 * (i % 2), 0], (0.1, 0.1, 0.12) if i % 2 else (0.97, 0.97, 0.95))
     for i in range(20)])
write_mesh(M + 'barrier.mesh.json', 'Barrier', [
    P('box', [0.1, 0.9, 0.1], [0, 0.45, z], (0.3, 0.3, 0.33)) for z in (-2.4, 0, 2.4)
] + [P('box', [0.06, 0.12, 5.0], [0, 0.85, 0], (0.95, 0.2, 0.25)), P('box', [0.06, 0.12, 5.0], [0, 0.5, 0], (0.97, 0.97, 0.95))])
for i, (shirt, hair) in enumerate([((0.95, 0.35, 0.3), (0.3, 0.2, 0.1)), ((0.3, 0.7, 0.4), (0.9, 0.75, 0.3)),
                                   ((0.95, 0.75, 0.2), (0.15, 0.12, 0.1)), ((0.55, 0.4, 0.85), (0.55, 0.3, 0.15))]):
    write_mesh(M + 'onlooker_%d.mesh.json' % (i + 1), 'Onlooker%d' % (i + 1), [
        P('capsule', [0.14, 0.8, 0.14], [-0.1, 0.4, 0], (0.25, 0.3, 0.45), seg=6),
        P('capsule', [0.14, 0.8, 0.14], [0.1, 0.4, 0], (0.25, 0.3, 0.45), seg=6),
        P('box', [0.42, 0.5, 0.26], [0, 1.05, 0], shirt),
        P('capsule', [0.11, 0.6, 0.11], [-0.28, 1.45, 0], shirt, [0, 0, -20], 6),
        P('capsule', [0.11, 0.6, 0.11], [0.28, 1.45, 0], shirt, [0, 0, 20], 6),
        P('sphere', [0.3, 0.32, 0.3], [0, 1.5, 0], (0.96, 0.78, 0.62), seg=8),
        P('sphere', [0.32, 0.18, 0.32], [0, 1.62, -0.03], hair, seg=8),
    ])

M = 'meshes/blocks/'
SPEED = 8
def floor_collider(size, center): return comp('BoxCollider', size=size, center=center)
DECOR = {
  'park': [('props/park/Bench.json', [-4.4, 0, 3.5], [0, 90, 0]), ('props/park/Bush.json', [4.4, 0, 4.5], None),
           ('props/park/Tree.json', [-4.3, 0, 15.5], None), ('props/park/Stump.json', [4.3, 0, 16.2], None),
           ('props/park/Bush.json', [4.5, 0, 11.5], [0, 40, 0])],
  'warehouse': [('props/warehouse/PalletStack.json', [-4.3, 0, 3.5], None), ('props/warehouse/Crate.json', [4.3, 0, 4.0], [0, 15, 0]),
                ('props/warehouse/Barrel.json', [4.4, 0, 5.2], None), ('props/warehouse/Crate.json', [-4.3, 0, 15.5], None),
                ('props/warehouse/Barrel.json', [4.4, 0, 15.8], None)],
  'museum': [('props/museum/Statue.json', [-4.3, 0, 3.5], [0, 90, 0]), ('props/museum/Vase.json', [4.3, 0, 4.5], None),
             ('props/museum/Armour.json', [-4.4, 0, 15.5], [0, 90, 0]), ('props/museum/Vase.json', [4.3, 0, 15.5], None)],
}
TH = {'park': 'Park', 'warehouse': 'Warehouse', 'museum': 'Museum'}
for theme, T in TH.items():
    B = 'blocks/%s/' % theme
    def ground(mesh, size, center, name='Ground', extra=None):
        return dict(name=name, components=meshc(M + '%s_%s.mesh.json' % (theme, mesh)) + [floor_collider(size, center)])
    write_obj(B + 'Path.json', dict(kind='template', **ground('path', [4.8, 0.2, 4], [0, -0.1, 2], 'Path')),
              '%s route piece: 4 m of corridor along +z (entered at z = 0), floor and walls.' % T)
    write_obj(B + 'Start.json', dict(kind='template', **ground('start', [4.8, 0.2, 4.4], [0, -0.1, -2.2], 'Start')),
              '%s route start: 4 m of corridor behind z = 0, closed at its back; the thief starts on it.' % T)
    for side in ('Right', 'Left'):
        write_obj(B + 'Corner%s.json' % side, dict(kind='template', **ground('corner_' + side.lower(), [4.8, 0.2, 4.4], [0, -0.1, 2.2], 'Corner' + side)),
                  '%s route corner: entered at z = 0 heading +z, left at x = %s2 (centre z = 2) heading %s.'
                  % (T, '' if side == 'Right' else '-', '+x' if side == 'Right' else '-x'))
    write_obj(B + 'SpeedPath.json', dict(kind='template', name='SpeedPath', children=[
        dict(template=B + 'Path.json', name='Path'), dict(template='blocks/SpeedZone.json', name='SpeedZone')]),
        '%s speed piece: a route piece with a speed zone over it.' % T)
    decor = []
    for i, (tpl, pos, rot) in enumerate(DECOR[theme]):
        d = dict(template=tpl, name='Decor%d' % (i + 1), transform=dict(localPosition=pos))
        if rot: d['transform']['localRotation'] = rot
        decor.append(d)
    write_obj(B + 'Stage.json', dict(kind='template', name='Stage', tag='Stage', components=[
        comp('BoxCollider', isTrigger=True, size=[9.8, 2.5, 17.4], center=[0, 1.25, 9.3]),
        comp('Stage', buttonsTemplatePrefab='ui/picker/DisguisePicker3.json')],
        children=[ground('stage', [10.8, 0.2, 18], [0, -0.1, 9])] + decor),
        '''%s stage: a widening of the route, 10 m across and 18 m long (entered at z = 0, left at z = 18),
with props that belong here along its walls. Its root is the stage's trigger volume (tag "Stage") with the
Stage component; a level sets the stage's watcher, next position and options (and a 2-button picker for
two options) with an override, and puts the watcher in the widening.''' % T)
    write_obj(B + 'Finish.json', dict(kind='template', name='Finish', children=[
        ground('finish', [8.8, 0.2, 10.4], [0, -0.1, 5.2]),
        dict(template='blocks/FinishParty.json', name='Party')]),
        '%s finish: the end of the route, 8 m across, with the finish volume, crowd and confetti (Party).' % T)

write_obj('blocks/SpeedZone.json', dict(kind='template', name='SpeedZone', children=[
    obj('Arrows', comps=meshc(M + 'speed_arrows.mesh.json')),
    obj('Zone', tag='SpeedUp', comps=[comp('BoxCollider', isTrigger=True, size=[4, 2, 4], center=[0, 1, 2]),
                                      comp('SpeedUpTrigger', newSpeed=SPEED)])]),
    '''A speed zone over 4 m of route (z 0..4): arrows on the ground and the volume (tag "SpeedUp") in which
the thief walks at newSpeed.''')
def confetti(name, pos, color):
    return obj(name, pos, comps=[comp('ParticleEffect', duration=2, looping=True, playOnActivation=True,
        startLifetimeMin=1.8, startLifetimeMax=2.6, startSpeedMin=1.5, startSpeedMax=3.5, startSizeMin=0.08, startSizeMax=0.14,
        startColor=color, gravityModifier=0.25, maxParticles=60, simulationSpace='World', rateOverTime=9,
        shape='Cone', shapeAngle=40, shapeRadius=0.3)], rot=[-70, 0, 0])
def burst(name, pos, yaw):
    # A one-shot cannon of mixed colours, fired by the finish's trigger area.
    return obj(name, pos, comps=[comp('ParticleEffect', duration=1.5, looping=False, playOnActivation=False,
        startLifetimeMin=1.2, startLifetimeMax=2.0, startSpeedMin=5, startSpeedMax=8, startSizeMin=0.08, startSizeMax=0.15,
        startColor=[1, 1, 1], gravityModifier=0.6, maxParticles=80, simulationSpace='World', rateOverTime=0,
        bursts=[dict(time=0, count=60)], shape='Cone', shapeAngle=20, shapeRadius=0.2,
        colorOverLifetime=[dict(time=0, color=[1, 0.85, 0.2]), dict(time=0.5, color=[0.95, 0.25, 0.5]),
                           dict(time=1, color=[0.3, 0.55, 0.95])])], rot=[-65, yaw, 0])
crowd = []
for i, (x, z, m, ry) in enumerate([(-3.5, 3.2, 1, 90), (-3.6, 5.0, 2, 80), (-3.5, 6.8, 3, 100), (3.5, 3.6, 4, -90),
                                    (3.6, 5.4, 1, -80), (3.5, 7.2, 3, -100)]):
    crowd.append(obj('Onlooker%d' % (i + 1), [x, 0, z], [0, ry, 0], comps=[
        comp('ClipPlayer', clip='clips/blocks/Cheer%d.json' % (1 + i % 2), playAutomatically=True)] + meshc(M + 'onlooker_%d.mesh.json' % m)))
write_obj('blocks/FinishParty.json', dict(kind='template', name='FinishParty', children=[
    obj('Volume', tag='Finish', comps=[comp('BoxCollider', isTrigger=True, size=[7.6, 2.5, 2], center=[0, 1.25, 2])]),
    obj('EndPoint', [0, 0, 6]),
    obj('Beyond', [0, 0, 5]),
    obj('Arch', [0, 0, 0.6], comps=meshc(M + 'finish_arch.mesh.json')),
    obj('BarrierL', [-2.9, 0, 5.2], comps=meshc(M + 'barrier.mesh.json')),
    obj('BarrierR', [2.9, 0, 5.2], comps=meshc(M + 'barrier.mesh.json')),
    obj('Crowd', children=crowd),
    obj('Confetti', [0, 3.4, 0.6], active=False, children=[
        confetti('Red', [-2.6, 0, 0], [0.95, 0.25, 0.3]), confetti('Yellow', [-0.9, 0, 0], [1, 0.85, 0.2]),
        confetti('Blue', [0.9, 0, 0], [0.3, 0.55, 0.95]), confetti('Green', [2.6, 0, 0], [0.35, 0.85, 0.4])]),
    obj('Bursts', [0, 0.2, 1.2], children=[burst('Left', [-3.2, 0, 0], 20), burst('Right', [3.2, 0, 0], -20)]),
    obj('Celebration', comps=[
        comp('BoxCollider', isTrigger=True, size=[7.6, 2.5, 2], center=[0, 1.25, 2]),
        comp('TriggerArea', allTriggerAreaModules=dict(
            Functional=['PlayParticles', 'EnableGameObjects'],
            playParticlesModule=dict(OnEnterPS=['Bursts/Left', 'Bursts/Right']),
            enableGameObjectsModule=dict(objectAction='Enable', eventAction='OnTriggerEnter', gameObjects=['Confetti'])))]),
    ]),
    '''The finish of a route (z 0..10, entered at z = 0): the volume tagged "Finish" across the entry (z 1..3),
EndPoint (where the route bar measures to), Beyond (a target past the volume for the last stage), the banner
arch, a cheering crowd behind barriers, and Celebration: a trigger area over the same entry that, when the
thief walks in, fires the two confetti cannons (Bursts) and starts the confetti rain (Confetti, off until then).''')
for i, (up, per) in enumerate([(0.18, 0.5), (0.12, 0.38)]):
    clip('clips/blocks/Cheer%d.json' % (i + 1), 'Cheer%d' % (i + 1), 'Loop',
                 [('', 'LocalScale', [(0, [1, 1, 1]), (per / 2, [1.04, 0.94, 1.04]), (per, [1, 1, 1])])],
                 'An onlooker at the finish bounces and cheers.')
print('wrote', os.path.normpath(ROOT))
