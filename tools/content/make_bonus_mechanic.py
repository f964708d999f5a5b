#!/usr/bin/env python3
"""Writes the bonus mechanic's content: the Street props (mailbox, hydrant, phone booth; the bush is the
Park's), the Street route blocks (blocks/street/), the bonus thief (characters/BonusThief.json) and the
thief hidden in a disguise (characters/HiddenThief.json), one target template per Street prop
(bonus/targets/), the smile, the hit button clips and the mechanic template with its canvas
(mechanics/BonusMechanic.json). The levels themselves: tools/levels/make_bonus_levels.py.

    tools/content/make_bonus_mechanic.py [CONTENT_DIR]
"""
import copy
import json

from contentlib import *  # noqa: F401,F403

P = part
FULL = {'type': 'RectTransform', 'anchorMin': [0, 0], 'anchorMax': [1, 1], 'pivot': [0.5, 0.5], 'sizeDelta': [0, 0],
        'anchoredPosition': [0, 0]}


def rect(anchor, size, pos=(0, 0), pivot=(0.5, 0.5)):
    return {'type': 'RectTransform', 'anchorMin': list(anchor), 'anchorMax': list(anchor), 'pivot': list(pivot),
            'sizeDelta': list(size), 'anchoredPosition': list(pos)}


# Street props: what belongs on a street and what a thief hides in.
RED = (0.86, 0.16, 0.14); DARK_RED = (0.6, 0.1, 0.1); IRON = (0.2, 0.21, 0.24); GLASS = (0.7, 0.86, 0.95)
write_mesh('meshes/props/mailbox.mesh.json', 'Mailbox', [
    P('cylinder', [0.5, 1.05, 0.5], [0, 0.53, 0], RED, seg=10),
    P('sphere', [0.5, 0.3, 0.5], [0, 1.05, 0], RED, seg=10),
    P('box', [0.3, 0.05, 0.05], [0, 0.86, 0.25], IRON),
    P('box', [0.2, 0.13, 0.02], [0, 0.62, 0.25], (0.95, 0.9, 0.3)),
    P('cylinder', [0.56, 0.08, 0.56], [0, 0.04, 0], DARK_RED, seg=10),
])
YELLOW = (0.98, 0.78, 0.12); CAP = (0.85, 0.6, 0.08)
write_mesh('meshes/props/hydrant.mesh.json', 'Hydrant', [
    P('cylinder', [0.42, 0.08, 0.42], [0, 0.04, 0], CAP, seg=9),
    P('cylinder', [0.3, 0.62, 0.3], [0, 0.39, 0], YELLOW, seg=9),
    P('cylinder', [0.36, 0.06, 0.36], [0, 0.7, 0], CAP, seg=9),
    P('sphere', [0.3, 0.24, 0.3], [0, 0.76, 0], YELLOW, seg=9),
    P('cylinder', [0.08, 0.08, 0.08], [0, 0.9, 0], CAP, seg=6),
    P('cylinder', [0.12, 0.16, 0.12], [0.2, 0.45, 0], CAP, [0, 0, 90], 6),
    P('cylinder', [0.12, 0.16, 0.12], [-0.2, 0.45, 0], CAP, [0, 0, 90], 6),
    P('cylinder', [0.14, 0.12, 0.14], [0, 0.45, 0.18], CAP, [90, 0, 0], 6),
])
BOOTH = (0.15, 0.35, 0.75)
write_mesh('meshes/props/phone_booth.mesh.json', 'PhoneBooth', [
    P('box', [0.95, 0.1, 0.95], [0, 0.05, 0], BOOTH),
    P('box', [0.1, 2.1, 0.1], [-0.42, 1.15, -0.42], BOOTH), P('box', [0.1, 2.1, 0.1], [0.42, 1.15, -0.42], BOOTH),
    P('box', [0.1, 2.1, 0.1], [-0.42, 1.15, 0.42], BOOTH), P('box', [0.1, 2.1, 0.1], [0.42, 1.15, 0.42], BOOTH),
    P('box', [0.76, 1.7, 0.04], [0, 1.1, -0.42], GLASS), P('box', [0.04, 1.7, 0.76], [-0.42, 1.1, 0], GLASS),
    P('box', [0.04, 1.7, 0.76], [0.42, 1.1, 0], GLASS), P('box', [0.76, 1.7, 0.04], [0, 1.1, 0.42], GLASS),
    P('box', [1.0, 0.22, 1.0], [0, 2.3, 0], BOOTH),
    P('box', [0.6, 0.12, 0.02], [0, 2.3, 0.51], (0.97, 0.97, 0.95)),
    P('box', [0.22, 0.3, 0.1], [0, 1.3, -0.33], IRON),
])
for name, mesh in (('Mailbox', 'mailbox'), ('Hydrant', 'hydrant'), ('PhoneBooth', 'phone_booth')):
    write_obj('props/street/%s.json' % name, {'kind': 'template', 'name': name, 'components': meshc('meshes/props/%s.mesh.json' % mesh)},
              'A Street prop: an innocent object of the bonus street, or what a thief hides in there.')

# The smile shown over an innocent object the thief let pass.
SMILE = (1.0, 0.85, 0.15); INK = (0.25, 0.15, 0.05)
write_mesh('meshes/bonus/smile.mesh.json', 'Smile', [
    P('sphere', [0.5, 0.5, 0.16], [0, 0, 0], SMILE, seg=12),
    P('sphere', [0.07, 0.1, 0.04], [-0.1, 0.07, 0.08], INK, seg=6), P('sphere', [0.07, 0.1, 0.04], [0.1, 0.07, 0.08], INK, seg=6),
    P('box', [0.2, 0.04, 0.04], [0, -0.11, 0.08], INK), P('box', [0.06, 0.04, 0.04], [-0.11, -0.08, 0.08], INK, [0, 0, -35]),
    P('box', [0.06, 0.04, 0.04], [0.11, -0.08, 0.08], INK, [0, 0, 35]),
])
clip('clips/bonus/SmileBob.json', 'SmileBob', 'Loop',
     [('', 'LocalPosition', [(0, [0, 2.4, 0]), (0.5, [0, 2.6, 0]), (1.0, [0, 2.4, 0])])], 'The smile bobs over its object.')
clip('clips/bonus/HitPress.json', 'HitPress', 'Once',
     [('', 'LocalScale', [(0, [1, 1, 1]), (0.08, [0.86, 0.86, 1]), (0.2, [1, 1, 1])])], 'The hit button gives under a press.')
clip('clips/bonus/HintPulse.json', 'HintPulse', 'Loop',
     [('', 'LocalScale', [(0, [1, 1, 1]), (0.35, [1.18, 1.18, 1]), (0.7, [1, 1, 1])])],
     'The hint over the hit button pulses.')

# The Street route blocks, in the layout of the main themes' blocks (tools/content/make_blocks.py).
M = 'meshes/blocks/'
T = dict(floor=(0.36, 0.37, 0.4), edge=(0.72, 0.72, 0.7), wall=(0.75, 0.42, 0.32), top=(0.45, 0.25, 0.2), wall_h=1.4,
         stage=(0.4, 0.41, 0.44), line=(0.97, 0.95, 0.85))


def wall(cx, cz, sx, sz):
    h = T['wall_h']
    return [P('box', [sx, h - 0.1, sz], [cx, (h - 0.1) / 2, cz], T['wall']),
            P('box', [sx + 0.06, 0.1, sz + 0.06], [cx, h - 0.05, cz], T['top'])]


def lane_marks(z0, z1):
    return [P('box', [0.16, 0.015, 0.9], [0, 0.02, z], T['line']) for z in [z0 + 0.6 + 2 * i for i in range(int((z1 - z0) / 2))]]


parts = [P('box', [4.8, 0.2, 4], [0, -0.1, 2], T['edge']), P('box', [3.0, 0.02, 4], [0, 0.01, 2], T['floor'])]
write_mesh(M + 'street_path.mesh.json', 'StreetPath', parts + lane_marks(0, 4) + wall(-2.2, 2, 0.4, 4) + wall(2.2, 2, 0.4, 4))
parts = [P('box', [4.8, 0.2, 4.4], [0, -0.1, -2.2], T['edge']), P('box', [3.0, 0.02, 4], [0, 0.01, -2], T['floor']),
         P('box', [3.0, 0.025, 0.25], [0, 0.012, -0.3], (0.97, 0.97, 0.95))]
write_mesh(M + 'street_start.mesh.json', 'StreetStart', parts + wall(-2.2, -2.2, 0.4, 4.4) + wall(2.2, -2.2, 0.4, 4.4) + wall(0, -4.2, 4.8, 0.4))
L = 18
parts = [P('box', [10.8, 0.2, L], [0, -0.1, L / 2], T['edge']), P('box', [6.0, 0.02, L - 1], [0, 0.01, L / 2], T['stage'])]
parts += lane_marks(0.5, L - 0.5)
parts += [P('box', [0.5, 0.016, 2.6], [x, 0.02, L / 2], T['line']) for x in (-2.0, -1.0, 1.0, 2.0)]  # a crossing
parts += wall(-5.2, L / 2, 0.4, L + 0.8) + wall(5.2, L / 2, 0.4, L + 0.8)
for z in (-0.2, L + 0.2):
    parts += wall(-3.7, z, 3.4, 0.4) + wall(3.7, z, 3.4, 0.4)
write_mesh(M + 'street_stage.mesh.json', 'StreetStageArea', parts)
parts = [P('box', [8.8, 0.2, 10.4], [0, -0.1, 5.2], T['edge']), P('box', [7.6, 0.02, 10.0], [0, 0.01, 5], T['floor'])]
parts += [P('box', [0.5, 0.025, 0.5], [i * 0.5 - 3.5, 0.013, 0.35 + 0.5 * r],
            (0.1, 0.1, 0.12) if (i + r) % 2 == 0 else (0.97, 0.97, 0.95)) for i in range(15) for r in (0, 1)]
parts += wall(-4.2, 5.2, 0.4, 10.4) + wall(4.2, 5.2, 0.4, 10.4) + wall(0, 10.2, 8.8, 0.4)
parts += wall(-3.2, -0.2, 2.4, 0.4) + wall(3.2, -0.2, 2.4, 0.4)
write_mesh(M + 'street_finish.mesh.json', 'StreetFinish', parts)

B = 'blocks/street/'


def ground(mesh, size, center, name='Ground'):
    return dict(name=name, components=meshc(M + 'street_%s.mesh.json' % mesh) + [comp('BoxCollider', size=size, center=center)])


write_obj(B + 'Path.json', dict(kind='template', **ground('path', [4.8, 0.2, 4], [0, -0.1, 2], 'Path')),
          'Street route piece: 4 m of road along +z (entered at z = 0) between house fronts.')
write_obj(B + 'Start.json', dict(kind='template', **ground('start', [4.8, 0.2, 4.4], [0, -0.1, -2.2], 'Start')),
          'Street route start: 4 m of road behind z = 0, closed at its back; the thief starts on it.')
write_obj(B + 'SpeedPath.json', dict(kind='template', name='SpeedPath', children=[
    dict(template=B + 'Path.json', name='Path'), dict(template='blocks/SpeedZone.json', name='SpeedZone')]),
    'Street speed piece: a route piece with a speed zone over it.')
write_obj(B + 'Stage.json', dict(kind='template', name='Stage', tag='Stage', components=[
    comp('BoxCollider', isTrigger=True, size=[9.8, 2.5, 17.4], center=[0, 1.25, 9.3]), comp('Stage_Bonus')],
    children=[ground('stage', [10.8, 0.2, 18], [0, -0.1, 9]),
              dict(template='props/park/LampPost.json', name='Decor1', transform=dict(localPosition=[-4.5, 0, 2.5])),
              dict(template='props/park/LampPost.json', name='Decor2', transform=dict(localPosition=[4.5, 0, 15.5])),
              dict(template='props/park/TrashBin.json', name='Decor3', transform=dict(localPosition=[4.5, 0, 3.0]))]),
    '''Street stage of a bonus level: a widening of the road, 10 m across and 18 m long (entered at z = 0, left at
z = 18). Its root is the stage's trigger volume (tag "Stage") with the Stage_Bonus component; a level puts a
target in the widening (bonus/targets/) and sets the stage's target, next position, hidden thief, disguise
and smile with an override.''')
write_obj(B + 'Finish.json', dict(kind='template', name='Finish', children=[
    ground('finish', [8.8, 0.2, 10.4], [0, -0.1, 5.2]), dict(template='blocks/FinishParty.json', name='Party')]),
    'Street finish: the end of the route, 8 m across, with the finish volume, crowd and confetti (Party).')


def load(rel):
    text = open(os.path.join(ROOT, rel)).read()
    return json.loads('\n'.join(l for l in text.split('\n') if not l.lstrip().startswith('//')))


thief = load('characters/Thief.json')
children = {c['name']: c for c in thief['children']}
body = copy.deepcopy(children['Body'])

# The thief hidden in a disguise: the thief's body with its ragdoll, without the head rig (nothing aims it).
hidden_body = copy.deepcopy(body)
hidden_body['components'] = [c for c in hidden_body['components'] if c['type'] == 'Animator']
hidden_body['children'] = [c for c in hidden_body['children'] if c['name'] != 'Rig']
write_obj('characters/HiddenThief.json', {'kind': 'template', 'name': 'HiddenThief', 'children': [hidden_body]},
          '''A thief hiding in a Street prop (bonus levels): the thief's body (characters/Thief.json, without its head
rig) standing idle; its bones are kinematic until a hit turns them into a ragdoll.
  Body/Pelvis, Body/Pelvis/Torso, .../Head, .../ArmL, .../ArmR, Body/Pelvis/LegL, Body/Pelvis/LegR: the bones
Written by tools/content/make_bonus_mechanic.py.''')
BONES = ['Body/Pelvis', 'Body/Pelvis/Torso', 'Body/Pelvis/Torso/Head', 'Body/Pelvis/Torso/ArmL', 'Body/Pelvis/Torso/ArmR',
         'Body/Pelvis/LegL', 'Body/Pelvis/LegR']

# The bonus thief: the main thief's root, body, head aim and walking camera with the bonus parts.
root_components = [c for c in thief['components'] if c['type'] in ('CapsuleCollider', 'Rigidbody', 'NavMeshAgent', 'NavMeshObstacle')]
root_components += [
    comp('Player_Bonus', basePlayerPosition='', visualTransform='Body', triggerModule='', kickTime=0.6,
         moveModule_navMesh={'navMeshAgent': '', 'navMeshObstacle': '', 'speed': 5},
         moveModule_glide={'lookAtSpeed': 360}, visualModule={'selfAnimator': 'Body'},
         searchModule={'startTarget': 'AimRest', 'aim': 'AimRest/Aim', 'lookAtDuration': 0.3}),
    comp('TriggerModule_Bonus')]
cameras = copy.deepcopy(children['Cameras'])
cameras['children'] = [c for c in cameras['children'] if c['name'] == 'Walking']
write_obj('characters/BonusThief.json', {'kind': 'template', 'name': 'BonusThief', 'tag': 'Player', 'components': root_components,
                                         'children': [body, children['AimRest'], children['CameraTarget'], cameras]},
          '''The thief of the bonus levels: the main thief's root (trigger collider tagged "Player", kinematic body, agent,
obstacle), body, head aim and walking camera, with the bonus thief's parts: Player_Bonus walks the route, turns
the body toward a target and hits it; TriggerModule_Bonus meets stages, targets, speed zones and the finish.
The mechanic sets startPosition and moveModule_navMesh.startPoint with overrides.
Written by tools/content/make_bonus_mechanic.py from characters/Thief.json.''')

# Targets: one per Street prop. A level overrides visualModule.isTrueVisual to false for a disguised person.
PROPS = {'Mailbox': 'props/street/Mailbox.json', 'Hydrant': 'props/street/Hydrant.json',
         'PhoneBooth': 'props/street/PhoneBooth.json', 'Bush': 'props/park/Bush.json'}
MASS = {'Mailbox': 40, 'Hydrant': 60, 'PhoneBooth': 120, 'Bush': 10}
hit_ps = comp('ParticleEffect', duration=0.4, looping=False, playOnActivation=False, startLifetimeMin=0.3, startLifetimeMax=0.6,
              startSpeedMin=2, startSpeedMax=4, startSizeMin=0.15, startSizeMax=0.3, startColor=[1, 0.95, 0.6, 1], rateOverTime=0,
              bursts=[{'time': 0, 'count': 24}], shape='Sphere', shapeRadius=0.4, simulationSpace='World',
              sizeOverLifetimeStart=1, sizeOverLifetimeEnd=0.1)
for name, prop in PROPS.items():
    target = {'kind': 'template', 'name': name + 'Target', 'components': [
        comp('Enemy_Bonus',
             visualModule={'startedVisual': 'Look', 'hitVisualPS': 'Hit', 'isTrueVisual': True, 'trueVisual': 'Person',
                           'ragdoll': ['Person/' + b for b in BONES], 'animator': 'Person/Body', 'killPeopleDelay': 0.8,
                           'moneyForKill': 50, 'destroyedObjects': ['Look'], 'destroyObjectDelay': 0.4,
                           'destroyTap': {'tapticMode': 'Warning'}, 'killTap': {'tapticMode': 'Heavy'}},
             playerMoneyChangeModule={'spawnMoneyBase': 'CoinBase', 'spawnVisualArea': [0.6, 0.6, 0.6], 'spawnTime': 0.4,
                                      'callbackDelay': 0.5, 'spawnLocationMode': 'World'})],
        'children': [
            obj('Volume', tag='Enemy', comps=[comp('BoxCollider', isTrigger=True, size=[6, 2.5, 1.6], center=[0, 1.25, 0])]),
            {'name': 'Look', 'components': [comp('MeshDestroy', meshFilter='Look/Mesh', meshRenderer='Look/Mesh', explodeForce=2,
                                                  mass=MASS[name], cutCascades=3)],
             'children': [{'template': prop, 'name': 'Mesh'}]},
            # Leaning back a little, so the ragdoll a hit makes of it falls away from the thief.
            {'template': 'characters/HiddenThief.json', 'name': 'Person', 'active': False,
             'transform': {'localRotation': [-8, 0, 0]}},
            obj('Hit', [0, 0.8, 0], comps=[hit_ps]),
            obj('CoinBase', [0, 1.4, 0]),
            obj('Smile', active=False, comps=meshc('meshes/bonus/smile.mesh.json') + [
                comp('ClipPlayer', clip='clips/bonus/SmileBob.json', playAutomatically=True)]),
        ]}
    write_obj('bonus/targets/%sTarget.json' % name, target, '''A bonus target that looks like a %s: an innocent one by default; a level sets visualModule.isTrueVisual
to false for a thief hiding in it.
  Volume   the target's volume (tag "Enemy"), 6 m across so it spans the road beside it
  Look     the %s (Look/Mesh), shattered by MeshDestroy when an innocent one is hit
  Person   the hidden thief (characters/HiddenThief.json), off until revealed by a hit or a pass
  Hit      the hit effect; CoinBase where a right hit's coins start; Smile shown when an innocent one is let pass
Written by tools/content/make_bonus_mechanic.py.''' % (name, name))

# The mechanic.
hit_button = {'name': 'HitButton', 'active': False, 'transform': rect((0.5, 0), (340, 340), (0, 300)), 'components': [
    comp('Image', sprite='sprites/button.sprite.json', type='Sliced', color=[0.92, 0.24, 0.2, 1]),
    comp('Button', onClick=[{'target': 'MechanicCanvas/HitButton', 'method': 'HitButton_Bonus.Button_Click'}]),
    comp('ClipPlayer', clip='clips/bonus/HitPress.json', playAutomatically=False),
    comp('HitButton_Bonus', checkBoxAnimation='MechanicCanvas/HitButton')],
    'children': [{'name': 'Label', 'transform': FULL, 'components': [
        comp('Text', text='HIT!', fontSize=96, color=[1, 1, 1, 1], alignment='MiddleCenter', bold=True, raycastTarget=False,
             outlineColor=[0.35, 0.05, 0.05, 1], outlineWidth=6)]}]}
hand = {'name': 'HintHand', 'active': False, 'transform': rect((0.5, 0), (420, 160), (0, 560)), 'components': [
    comp('Text', text='TAP!', fontSize=110, color=[1, 0.85, 0.15, 1], alignment='MiddleCenter', bold=True, raycastTarget=False,
         outlineColor=[0.2, 0.12, 0.02, 1], outlineWidth=7),
    comp('ClipPlayer', clip='clips/bonus/HintPulse.json', playAutomatically=True)]}
mech = {'kind': 'template', 'name': 'BonusMechanic', 'components': [
    comp('BonusMechanic', levelGroups=['groups/Bonus.json'], levelParentObject='Levels', baseMechanicCanvas='MechanicCanvas',
         player='Thief'),
    comp('LevelMusic', casualMusic=['audio/links/CasualLoop.json'], bonusMusic=['audio/links/BonusLoop.json'],
         isBonusLevel=True)],
    'children': [
        {'name': 'Levels'},
        {'name': 'StartPosition', 'transform': {'localPosition': [0, 0, -2]}},
        {'name': 'StartPoint', 'transform': {'localPosition': [0, 0, 31]}},
        {'template': 'characters/BonusThief.json', 'name': 'Thief', 'transform': {'localPosition': [0, 0, -2]},
         'overrides': [{'component': 'Player_Bonus', 'fields': {'startPosition': 'StartPosition',
                                                               'moveModule_navMesh': {'startPoint': 'StartPoint'}}}]},
        {'name': 'MechanicCanvas', 'transform': FULL, 'components': [
            comp('Canvas', renderMode='ScreenSpaceOverlay', sortingOrder=1),
            # The route bar fades in with the canvas.
            comp('ClipPlayer', clip='clips/ProccessStart.json', playAutomatically=True),
            comp('BonusMechanicCanves', mainStartScreen='MechanicCanvas/MainStartScreen',
                 firstStartScreen='MechanicCanvas/FirstStartScreen', failScreenUI='ui/LoseScreen.json',
                 finishScreenPlace='MechanicCanvas/Screens', finishDelay=1.0, tutorialPlace='MechanicCanvas/Hints',
                 thisCanvasComponent='MechanicCanvas', succesTaptic={'tapticMode': 'Success'},
                 hitButton='MechanicCanvas/HitButton', tutorialHand='MechanicCanvas/HintHand',
                 levelProcess='MechanicCanvas/RouteBar', showOnce=True)],
         'children': [
             {'template': 'ui/RouteBar.json', 'name': 'RouteBar'},
             hit_button,
             hand,
             {'template': 'ui/StartScreen.json', 'name': 'FirstStartScreen',
              'overrides': [{'path': 'Hint', 'component': 'Text', 'fields': {'text': 'BONUS! TAP TO PLAY'}}]},
             {'template': 'ui/StartScreen.json', 'name': 'MainStartScreen',
              'overrides': [{'path': 'Hint', 'component': 'Text', 'fields': {'text': 'BONUS! TAP TO PLAY'}}]},
             {'name': 'Screens', 'transform': FULL},
             {'name': 'Hints', 'transform': FULL},
         ]},
    ]}
write_obj('mechanics/BonusMechanic.json', mech, '''The bonus mechanic, spawned between groups of main levels: one Street level (groups/Bonus.json) with the
real bonus mechanic, level and canvas classes.
  Levels         where the level templates are instantiated
  StartPosition  where the thief is put back when a level unloads
  StartPoint     the thief's first target: 1 m past the first stage's volume (tools/levels/make_bonus_levels.py)
  Thief          the bonus thief (characters/BonusThief.json)
  MechanicCanvas the canvas: route bar (faded in by "ProccessStart"), the hit button (HitButton, one press per
                 showing) with its hint (HintHand, "TAP!" at the first disguised target of a first visit), start screens, the place of the
                 result screens. Coins of right hits go to the global balance.
Written by tools/content/make_bonus_mechanic.py.''')
print('wrote', os.path.normpath(ROOT))
