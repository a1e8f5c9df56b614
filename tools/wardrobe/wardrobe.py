# The avatar wardrobe: each item as the parts it hangs on the bones, drawn in the avatar's own place. Run
# draw-items after a change; it writes content/remote/fashion/items.
INK = '#7A5646'
HAIR = {'#CCCCCC': '#9A6A4A', '#BBBBBB': '#7A4E36'}
BOB = {'#CCCCCC': '#D9A066', '#BBBBBB': '#B97F45'}
SKIN = {'#E6E6E6': '#FFE2C6', '#B3B3B3': '#FFC599', '#999999': '#FEBE90'}
# What face parts are shown on in their icons.
def BADGE(cx, cy):
    return f'<circle cx="{cx}" cy="{cy}" r="110" fill="#FFE2C6" stroke="{INK}" stroke-width="8"/>'
FACE = f'<ellipse cx="5" cy="-805" rx="232" ry="212" fill="#FFE2C6" stroke="{INK}" stroke-width="8"/>'
HAIRFLAG = ' colorHcA="#9A6A4A" colorHcB="#7A4E36"'
TRANS = '  <With.ColorTransFlag m_IsColorTrans="true"/>\n'
S = f'stroke="{INK}" stroke-width="7"'
# What a hand holds is set aside while both arms hold a creature.
HUGGED = ('  <!-- Set aside while both arms hold a creature. -->\n  <With.FashionFlagExtensible flagList="k_ACC k_DISAPPEAR_HOMHUG1'
          ' k_DISAPPEAR_HOMHUG2 k_DISAPPEAR_HOMHUG3 k_DISAPPEAR_HOMHUG4"/>\n')

# ---- Hair -------------------------------------------------------------------------------------------------------
FRINGE = f'''    <g id="fringe">
      <path d="M -252 -800 C -266 -985 -122 -1052 8 -1050 C 150 -1050 270 -980 254 -800 C 242 -836 222 -862 204 -874
               C 176 -846 150 -848 132 -884 C 104 -850 64 -852 42 -888 C 12 -854 -30 -852 -52 -888 C -82 -852 -122 -852
               -144 -882 C -172 -852 -204 -850 -224 -868 C -238 -846 -248 -822 -252 -800 Z" fill="#CCCCCC" {S}/>
      <path d="M -170 -990 C -100 -1030 -20 -1036 60 -1024" stroke="#FFFFFF" stroke-width="16" opacity="0.45" fill="none"/>
      <path d="M -60 -1000 C -72 -960 -76 -920 -52 -888 M 60 -1004 C 60 -960 52 -920 42 -888" stroke="#BBBBBB"
            stroke-width="9" fill="none"/>
    </g>
    <g id="tuft"><path d="M -10 -1046 C -40 -1100 10 -1120 30 -1092 C 16 -1090 6 -1070 14 -1046 Z" fill="#CCCCCC" {S}/></g>'''
item('0-0-002-F', 'k_HR', HAIRFLAG, [R('b_H_fringe', 'b_H', 'm_FHR', 'fringe'), R('b_H_fringe', 'b_H', 'm_FuHR_tuft', 'tuft', -0.001)],
     FRINGE, icon=(0, -950, 600), iconColors=HAIR, extra=TRANS)
BACK = f'''    <g id="back">
      <path d="M -262 -800 C -276 -1000 -120 -1062 5 -1060 C 142 -1062 288 -1000 270 -800 C 276 -720 262 -660 228 -632
               C 160 -610 -150 -610 -218 -632 C -252 -660 -268 -720 -262 -800 Z" fill="#BBBBBB" {S}/>
    </g>'''
item('0-0-003-F', 'k_uHR', '', [R('b_H_back', 'b_H', 'm_FuHR', 'back')], BACK, icon=(0, -840, 600), iconColors=HAIR, extra=TRANS)

BOBFRONT = f'''    <g id="bobFront">
      <path d="M -262 -760 C -290 -990 -130 -1066 8 -1064 C 160 -1064 298 -990 266 -760 C 252 -720 232 -700 214 -690
               C 226 -750 220 -820 196 -868 C 150 -850 110 -860 82 -896 C 50 -862 -10 -858 -40 -894 C -74 -858 -136 -852
               -180 -872 C -212 -822 -222 -756 -208 -690 C -232 -700 -252 -724 -262 -760 Z" fill="#CCCCCC" {S}/>
      <path d="M -180 -996 C -110 -1040 -10 -1048 70 -1034" stroke="#FFFFFF" stroke-width="18" opacity="0.45" fill="none"/>
      <circle cx="-226" cy="-706" r="26" fill="#CCCCCC" {S}/><circle cx="232" cy="-706" r="26" fill="#CCCCCC" {S}/>
    </g>
    <g id="bobTuft"><path d="M 0 -1060 C -20 -1110 40 -1122 44 -1084 C 30 -1088 18 -1076 22 -1060 Z" fill="#BBBBBB" {S}/></g>'''
item('1001-1-011-F', 'k_HR', ' colorHcA="#D9A066" colorHcB="#B97F45"',
     [R('b_H_bob', 'b_H', 'm_FHR', 'bobFront'), R('b_H_bob', 'b_H', 'm_FuHR_tuft', 'bobTuft', -0.001)],
     BOBFRONT, icon=(0, -900, 640), iconColors=BOB, extra=TRANS)
BOBBACK = f'''    <g id="bobBack">
      <path d="M -276 -780 C -300 -1010 -130 -1074 5 -1072 C 150 -1074 306 -1010 282 -780 C 296 -700 280 -640 236 -612
               C 200 -600 180 -630 150 -616 C 100 -596 -90 -596 -140 -616 C -170 -630 -190 -600 -226 -612
               C -270 -640 -290 -700 -276 -780 Z" fill="#BBBBBB" {S}/>
    </g>'''
item('1001-1-012-F', 'k_uHR', '', [R('b_H_bobBack', 'b_H', 'm_FuHR', 'bobBack')], BOBBACK, icon=(0, -840, 640),
     iconColors=BOB, extra=TRANS)

# ---- Face -------------------------------------------------------------------------------------------------------
SHAPE = f'''    <g id="shape">
      <path d="M -150 -640 C -90 -598 110 -598 170 -640 C 110 -614 -90 -614 -150 -640 Z" fill="#B3B3B3" opacity="0.5"/>
      <ellipse cx="120" cy="-940" rx="40" ry="18" fill="#FFFFFF" opacity="0.3"/>
    </g>'''
item('0-1-001-F', None, '', [R('b_F_shape', 'b_F', 'm_F@Lyr_0000@round', 'shape')], SHAPE, icon=(5, -805, 500),
     iconColors=SKIN, iconUnder=FACE, extra='  <With.ColorTransFlag m_IsColorTrans="true" m_IsBodyAbsorb="true"/>\n')

def eye(cx, which, frame):
    cy = -770
    lash = f'stroke="#4A3328" stroke-width="9" fill="none"'
    if frame == 1:
        return (f'<ellipse cx="{cx}" cy="{cy}" rx="34" ry="44" fill="#4E4E4E" stroke="#4A3328" stroke-width="7"/>'
                f'<ellipse cx="{cx}" cy="{cy + 16}" rx="25" ry="22" fill="#9C9C9C"/>'
                f'<ellipse cx="{cx}" cy="{cy - 4}" rx="16" ry="22" fill="#000000"/>'
                f'<ellipse cx="{cx - 12}" cy="{cy - 18}" rx="10" ry="12" fill="#FFFFFF"/>'
                f'<circle cx="{cx + 12}" cy="{cy + 18}" r="5" fill="#FFFFFF"/>'
                f'<path d="M {cx - 40} {cy - 30} C {cx - 24} {cy - 56} {cx + 24} {cy - 56} {cx + 42} {cy - 32}" {lash}/>')
    if frame == 2:
        return (f'<path d="M {cx - 34} {cy} C {cx - 34} {cy + 56} {cx + 34} {cy + 56} {cx + 34} {cy} Z" fill="#4E4E4E"'
                f' stroke="#4A3328" stroke-width="7"/>'
                f'<ellipse cx="{cx}" cy="{cy + 20}" rx="14" ry="12" fill="#000000"/>'
                f'<path d="M {cx - 42} {cy - 2} C {cx - 20} {cy - 14} {cx + 20} {cy - 14} {cx + 44} {cy}" {lash}/>')
    if frame == 3:
        return f'<path d="M {cx - 36} {cy + 4} C {cx - 16} {cy + 26} {cx + 16} {cy + 26} {cx + 36} {cy + 4}" {lash}/>'
    return f'<path d="M {cx - 34} {cy + 14} C {cx - 18} {cy - 22} {cx + 18} {cy - 22} {cx + 34} {cy + 14}" {lash}/>'

EYES = '\n'.join(f'    <g id="eye{s}{f}">{eye(95 if s == "L" else -75, s, f)}</g>' for s in 'LR' for f in range(1, 5))
item('0-1-002-F', None, '',
     [R('b_EYE_L_eye', 'b_EYE_L', f'm_EYE_L_{f}', f'eyeL{f}') for f in range(1, 5)]
     + [R('b_EYE_R_eye', 'b_EYE_R', f'm_EYE_R_{f}', f'eyeR{f}') for f in range(1, 5)],
     EYES, icon=(5, -790, 420), iconColors={'#4E4E4E': '#B78265', '#9C9C9C': '#DBA566', '#000000': '#935F54'},
     iconArt=['eyeL1', 'eyeR1'], iconUnder=FACE)

def brow(cx, f, side):
    y = -852
    tilt = {1: (0, 0), 2: (-14, -14), 3: (10, -14), 4: (0, 6)}[f]
    a, b = (tilt if side == 'L' else (tilt[1], tilt[0]))
    return (f'<path d="M {cx - 30} {y + a} C {cx - 12} {y - 18 + (a + b) / 2} {cx + 12} {y - 18 + (a + b) / 2} {cx + 30} {y + b}"'
            f' stroke="#B3B3B3" stroke-width="14" fill="none"/>')
BROWS = '\n'.join(f'    <g id="brow{s}{f}">{brow(95 if s == "L" else -75, f, s)}</g>' for s in 'LR' for f in range(1, 5))
item('0-1-003-F', None, '',
     [R('b_EYB_L_brow', 'b_EYB_L', f'm_EYB_L_{f}', f'browL{f}') for f in range(1, 5)]
     + [R('b_EYB_R_brow', 'b_EYB_R', f'm_EYB_R_{f}', f'browR{f}') for f in range(1, 5)],
     BROWS, icon=(5, -820, 440), iconColors={'#B3B3B3': '#8D6F39'}, iconArt=['browL1', 'browR1'], iconUnder=FACE)

NOSE = '    <g id="nose"><path d="M 8 -730 C 18 -716 34 -716 40 -728" stroke="#B3B3B3" stroke-width="9" fill="none"/></g>'
item('0-1-004-F', None, '', [R('b_NS_nose', 'b_NS', 'm_NS@Lyr_0000@nose', 'nose')], NOSE, icon=(12, -722, 260),
     iconColors=SKIN, iconUnder=BADGE(12, -722))

MOUTHS = f'''    <g id="mouth1"><path d="M -12 -684 C -2 -660 32 -660 42 -684 Z" fill="#B3B3B3" stroke="{INK}" stroke-width="6"/>
      <path d="M 2 -670 C 10 -664 22 -664 30 -670" stroke="#999999" stroke-width="6" fill="none"/></g>
    <g id="mouth2"><path d="M -22 -690 C -16 -640 50 -640 56 -690 Z" fill="#B3B3B3" stroke="{INK}" stroke-width="6"/>
      <ellipse cx="17" cy="-662" rx="18" ry="10" fill="#999999"/></g>
    <g id="mouth3"><ellipse cx="15" cy="-676" rx="13" ry="16" fill="#B3B3B3" stroke="{INK}" stroke-width="6"/></g>
    <g id="mouth4"><path d="M -4 -678 C 8 -672 24 -672 36 -678" stroke="{INK}" stroke-width="7" fill="none"/></g>'''
item('0-1-005-F', None, '', [R('b_MT_mouth', 'b_MT', f'm_MT_{f}', f'mouth{f}') for f in range(1, 5)], MOUTHS,
     icon=(12, -700, 280), iconColors={'#B3B3B3': '#FC9692', '#999999': '#F97570'}, iconArt=['mouth1'], iconUnder=BADGE(12, -700))

CHEEK = '''    <g id="cheek"><ellipse cx="-150" cy="-712" rx="44" ry="26" fill="#999999" opacity="0.55"/>
      <ellipse cx="178" cy="-712" rx="40" ry="24" fill="#999999" opacity="0.55"/></g>'''
item('0-1-006-F', None, '', [R('b_CK_cheek', 'b_CK', 'm_CK@Lyr_0001@round', 'cheek')], CHEEK, icon=(5, -745, 460),
     iconColors={'#999999': '#FFB3B3'}, extra=TRANS, iconUnder=FACE)

# ---- Clothes -----------------------------------------------------------------------------------------------------
def shirt(fill, shade, trim, extra=''):
    return f'''      <path d="M -48 -598 C -64 -572 -92 -558 -106 -540 C -122 -518 -114 -420 -106 -318 C -70 -302 70 -302 106 -318
               C 114 -420 122 -518 106 -540 C 92 -558 64 -572 48 -598 C 22 -578 -22 -578 -48 -598 Z" fill="{fill}" {S}/>
      <path d="M -106 -540 C -96 -480 -98 -400 -96 -326 C -104 -324 -106 -322 -106 -318 C -114 -420 -122 -518 -106 -540 Z"
            fill="{shade}"/>
      <path d="M -48 -598 L -6 -560 L -40 -540 Z M 48 -598 L 6 -560 L 40 -540 Z" fill="{trim}" {S}/>{extra}'''
def sleeve(cx, fill):
    return f'<path d="M {cx - 42} -540 C {cx - 50} -500 {cx - 40} -462 {cx} -458 C {cx + 40} -462 {cx + 50} -500 {cx + 42} -540 C {cx + 20} -566 {cx - 20} -566 {cx - 42} -540 Z" fill="{fill}" {S}/>'
TOPS = f'''    <g id="shirt">
{shirt('#FFF6E6', '#EEDFC6', '#FFFFFF')}
      <circle cx="0" cy="-500" r="8" fill="#C9A98A"/><circle cx="0" cy="-440" r="8" fill="#C9A98A"/>
      <circle cx="0" cy="-380" r="8" fill="#C9A98A"/>
    </g>
    <g id="sleeveR">{sleeve(-112, '#FFF6E6')}</g>
    <g id="sleeveL">{sleeve(112, '#EEDFC6')}</g>'''
item('0-0-000-F', 'k_TOP', '', [R('b_B_shirt', 'b_B', 'm_TOP_body', 'shirt'), R('b_ART_sleeve', 'b_ART', 'm_TOP_sleeveR', 'sleeveR'),
                                R('b_ALT_sleeve', 'b_ALT', 'm_TOP_sleeveL', 'sleeveL')], TOPS, icon=(0, -450, 330))

STRAWBERRY = ''.join(f'''
      <g transform="translate({x} {y})"><path d="M -12 -8 C -14 10 -2 18 0 18 C 2 18 14 10 12 -8 C 6 -12 -6 -12 -12 -8 Z"
        fill="#F26D7D" stroke="#B8475A" stroke-width="3"/><path d="M -10 -10 L 0 -4 L 10 -10 L 4 -14 L 0 -20 L -4 -14 Z"
        fill="#7CC47F"/><circle cx="-4" cy="2" r="1.8" fill="#FFF3C4"/><circle cx="4" cy="8" r="1.8" fill="#FFF3C4"/></g>'''
    for x, y in [(-60, -500), (40, -520), (-20, -430), (66, -420), (-70, -370), (24, -350)])
TOPS2 = f'''    <g id="berryShirt">
{shirt('#FFE3E8', '#F5C9D2', '#FFFFFF', STRAWBERRY)}
    </g>
    <g id="berrySleeveR">{sleeve(-112, '#FFE3E8')}</g>
    <g id="berrySleeveL">{sleeve(112, '#F5C9D2')}</g>'''
item('1001-1-023-F', 'k_TOP', '', [R('b_B_shirt', 'b_B', 'm_TOP_body', 'berryShirt'),
                                   R('b_ART_sleeve', 'b_ART', 'm_TOP_sleeveR', 'berrySleeveR'),
                                   R('b_ALT_sleeve', 'b_ALT', 'm_TOP_sleeveL', 'berrySleeveL')], TOPS2, icon=(0, -450, 330))

STRIPES = ''.join(f'<path d="M -118 {y} L 118 {y}" stroke="#5B86C4" stroke-width="16" clip-path="url(#stripeClip)"/>'
                  for y in range(-560, -300, 44))
TOPS3 = f'''    <clipPath id="stripeClip"><path d="M -48 -598 C -64 -572 -92 -558 -106 -540 C -122 -518 -114 -420 -106 -318
      C -70 -302 70 -302 106 -318 C 114 -420 122 -518 106 -540 C 92 -558 64 -572 48 -598 C 22 -578 -22 -578 -48 -598 Z"/></clipPath>
    <g id="stripeShirt">
{shirt('#FFFFFF', '#E8EEF6', '#5B86C4', STRIPES)}
      <path d="M -48 -598 C 22 -578 -22 -578 48 -598" stroke="{INK}" stroke-width="7" fill="none"/>
    </g>
    <g id="stripeSleeveR">{sleeve(-112, '#FFFFFF')}<path d="M -152 -480 L -72 -480" stroke="#5B86C4" stroke-width="12"/></g>
    <g id="stripeSleeveL">{sleeve(112, '#E8EEF6')}<path d="M 72 -480 L 152 -480" stroke="#5B86C4" stroke-width="12"/></g>'''
item('1002-1-023-F', 'k_TOP', '', [R('b_B_shirt', 'b_B', 'm_TOP_body', 'stripeShirt'),
                                   R('b_ART_sleeve', 'b_ART', 'm_TOP_sleeveR', 'stripeSleeveR'),
                                   R('b_ALT_sleeve', 'b_ALT', 'm_TOP_sleeveL', 'stripeSleeveL')], TOPS3, icon=(0, -450, 330))

def trouserLeg(x0, x1, fill):
    return (f'<path d="M {x0} -250 L {x1} -80" stroke="{INK}" stroke-width="84" fill="none"/>'
            f'<path d="M {x0} -250 L {x1} -80" stroke="{fill}" stroke-width="70" fill="none"/>')
BOTTOMS = f'''    <g id="hips"><path d="M -108 -336 C -70 -322 70 -322 108 -336 C 118 -290 118 -250 104 -226 C 60 -206 -60 -206 -104 -226
      C -118 -250 -118 -290 -108 -336 Z" fill="#8FB4D9" {S}/><path d="M 0 -330 L 0 -230" stroke="#6F93B8" stroke-width="6"/></g>
    <g id="legR">{trouserLeg(-52, -58, '#8FB4D9')}</g>
    <g id="legL">{trouserLeg(52, 58, '#7A9FC4')}</g>'''
item('0-0-001-F', 'k_BTM', '', [R('b_B_pants_s_FB', 'b_B', 'm_BTM_hips', 'hips'), R('b_LR_pants', 'b_LR', 'm_BTM_legR', 'legR'),
                                R('b_LL_pants', 'b_LL', 'm_BTM_legL', 'legL')], BOTTOMS, icon=(0, -200, 360))

SKIRT = f'''    <g id="skirt"><path d="M -104 -340 C -60 -326 60 -326 104 -340 C 126 -280 150 -220 164 -176 C 80 -150 -80 -150 -164 -176
      C -150 -220 -126 -280 -104 -340 Z" fill="#6F93C8" {S}/>
      <path d="M -150 -190 C -70 -168 70 -168 150 -190" stroke="#B9CBE6" stroke-width="4" stroke-dasharray="10 8" fill="none"/>
      <path d="M -98 -322 C -50 -312 50 -312 98 -322" stroke="#B9CBE6" stroke-width="4" stroke-dasharray="10 8" fill="none"/>
      <rect x="34" y="-300" width="44" height="40" rx="6" fill="#5F82B6" stroke="#B9CBE6" stroke-width="3"/></g>'''
item('1001-1-024-F', 'k_BTM k_SK', '', [R('b_B_skirt', 'b_B', 'm_BTM_skirt', 'skirt')], SKIRT, icon=(0, -250, 360))

FLOWERS = ''.join(f'<g transform="translate({x} {y})" fill="#FFFFFF"><circle cx="0" cy="-8" r="7"/><circle cx="8" cy="0" r="7"/>'
                  f'<circle cx="0" cy="8" r="7"/><circle cx="-8" cy="0" r="7"/><circle r="5" fill="#FFD36E"/></g>'
                  for x, y in [(-50, -520), (50, -470), (-30, -400), (70, -330), (-90, -260), (10, -250), (110, -210), (-20, -190)])
DRESS = f'''    <g id="dress"><path d="M -48 -598 C -64 -572 -92 -558 -106 -540 C -122 -518 -112 -420 -104 -352 C -140 -280 -170 -200 -182 -150
      C -90 -122 90 -122 182 -150 C 170 -200 140 -280 104 -352 C 112 -420 122 -518 106 -540 C 92 -558 64 -572 48 -598
      C 22 -578 -22 -578 -48 -598 Z" fill="#F7A8BE" {S}/>{FLOWERS}
      <path d="M -104 -352 C -50 -338 50 -338 104 -352" stroke="#E07B98" stroke-width="14" fill="none"/>
      <path d="M -176 -160 C -90 -136 90 -136 176 -160" stroke="#FFFFFF" stroke-width="8" stroke-dasharray="2 16" fill="none"/>
      <path d="M -44 -596 C -18 -572 18 -572 44 -596" stroke="#FFFFFF" stroke-width="10" fill="none"/></g>
    <g id="dressSleeveR">{sleeve(-112, '#F7A8BE')}</g>
    <g id="dressSleeveL">{sleeve(112, '#E893AA')}</g>'''
item('1001-1-020-F', 'k_OP k_SK', '', [R('b_B_dress', 'b_B', 'm_OP_body', 'dress'), R('b_ART_sleeve', 'b_ART', 'm_OP_sleeveR', 'dressSleeveR'),
                                       R('b_ALT_sleeve', 'b_ALT', 'm_OP_sleeveL', 'dressSleeveL')], DRESS, icon=(0, -380, 520))

def longSleeve(x0, x1, x2, fill):
    return (f'<path d="M {x0} -532 L {x1} -430" stroke="{INK}" stroke-width="76" fill="none"/>'
            f'<path d="M {x0} -532 L {x1} -430" stroke="{fill}" stroke-width="62" fill="none"/>')
def cuff(x1, x2, fill):
    return (f'<path d="M {x1} -430 L {x2} -352" stroke="{INK}" stroke-width="68" fill="none"/>'
            f'<path d="M {x1} -430 L {x2} -352" stroke="{fill}" stroke-width="54" fill="none"/>'
            f'<path d="M {x2 - 26} -350 L {x2 + 26} -350" stroke="#FFFFFF" stroke-width="12"/>')
CARDIGAN = f'''    <g id="cardiFront"><path d="M -50 -596 C -66 -572 -94 -558 -110 -540 C -126 -516 -120 -410 -114 -300 C -90 -292 -40 -292 -18 -300
      C -26 -420 -30 -520 -50 -596 Z M 50 -596 C 66 -572 94 -558 110 -540 C 126 -516 120 -410 114 -300 C 90 -292 40 -292 18 -300
      C 26 -420 30 -520 50 -596 Z" fill="#A8D8B9" {S}/>
      <circle cx="-30" cy="-480" r="7" fill="#FFFFFF" {S}/><circle cx="-32" cy="-400" r="7" fill="#FFFFFF" {S}/>
      <path d="M -110 -310 L -22 -310 M 22 -310 L 110 -310" stroke="#8CC4A2" stroke-width="10"/></g>
    <g id="cardiSleeveR">{longSleeve(-104, -132, -150, '#A8D8B9')}</g>
    <g id="cardiCuffR">{cuff(-132, -150, '#A8D8B9')}</g>
    <g id="cardiSleeveL">{longSleeve(104, 132, 150, '#93C6A6')}</g>
    <g id="cardiCuffL">{cuff(132, 150, '#93C6A6')}</g>'''
item('1001-1-021-F', 'k_OUTER', '', [R('b_B_cardigan', 'b_B', 'm_OUT_front', 'cardiFront'),
                                     R('b_ART_cardigan', 'b_ART', 'm_OUT_sleeveR', 'cardiSleeveR'),
                                     R('b_ART2_cardigan', 'b_ART2', 'm_OUT_cuffR', 'cardiCuffR'),
                                     R('b_ALT_cardigan', 'b_ALT', 'm_OUT_sleeveL', 'cardiSleeveL'),
                                     R('b_ALT2_cardigan', 'b_ALT2', 'm_OUT_cuffL', 'cardiCuffL')], CARDIGAN, icon=(0, -450, 380))

def shoe(x, fill, sole):
    return (f'<path d="M {x - 40} -68 C {x - 48} -4 {x + 40} 2 {x + 72} -14 C {x + 86} -24 {x + 70} -60 {x + 28} -66'
            f' C {x} -70 {x - 30} -74 {x - 40} -68 Z" fill="{fill}" {S}/>'
            f'<path d="M {x - 44} -14 C {x} -2 {x + 50} -2 {x + 76} -16" stroke="{sole}" stroke-width="10" fill="none"/>')
SHOES = f'''    <g id="shoeR">{shoe(-62, '#A8725A', '#6E4A3A')}</g>
    <g id="shoeL">{shoe(54, '#94624C', '#6E4A3A')}</g>'''
item('0-0-004-F', 'k_SHOE', '', [R('b_LRB_shoe', 'b_LRB', 'm_SHOE_R', 'shoeR'), R('b_LLB_shoe', 'b_LLB', 'm_SHOE_L', 'shoeL')],
     SHOES, icon=(0, -40, 300))
def boot(x, fill):
    return (f'<path d="M {x - 40} -170 L {x - 42} -60 C {x - 50} -4 {x + 40} 2 {x + 74} -14 C {x + 88} -26 {x + 70} -62 {x + 34} -70'
            f' L {x + 34} -170 Z" fill="{fill}" {S}/>'
            f'<path d="M {x - 44} -170 L {x + 38} -170" stroke="#FFF3DA" stroke-width="16"/>'
            f'<circle cx="{x - 4}" cy="-120" r="8" fill="#FFF3DA"/>')
BOOTS = f'''    <g id="bootR">{boot(-60, '#E89A6B')}</g>
    <g id="bootL">{boot(56, '#D4875B')}</g>'''
item('1001-1-025-F', 'k_SHOE', '', [R('b_LRB_boot', 'b_LRB', 'm_SHOE_R', 'bootR'), R('b_LLB_boot', 'b_LLB', 'm_SHOE_L', 'bootL')],
     BOOTS, icon=(0, -90, 320))

# ---- Accessories -------------------------------------------------------------------------------------------------
HAT = f'''    <g id="hatBrim"><ellipse cx="10" cy="-940" rx="330" ry="64" fill="#F2D08B" {S}/>
      <ellipse cx="10" cy="-944" rx="300" ry="48" fill="none" stroke="#D9B26A" stroke-width="5" stroke-dasharray="14 10"/></g>
    <g id="hatCrown"><path d="M -150 -948 C -160 -1090 -60 -1150 12 -1150 C 90 -1150 184 -1090 172 -948 C 100 -928 -80 -928 -150 -948 Z"
      fill="#F6DA9C" {S}/><path d="M -154 -990 C -70 -968 94 -968 176 -990 L 174 -956 C 94 -936 -70 -936 -152 -956 Z" fill="#F29CB0"/>
      <circle cx="130" cy="-972" r="22" fill="#FFFFFF" {S}/><circle cx="130" cy="-972" r="8" fill="#FFD36E"/></g>'''
item('1001-1-030-F', 'k_ACC k_HIDE_HB k_DISAPPEAR_HOMHEAD', '',
     [R('b_H_hat', 'b_H', 'm_ACC_crown', 'hatCrown'), R('b_H_hat', 'b_H', 'm_ACC_brim', 'hatBrim', 0.001)], HAT,
     icon=(10, -1020, 720), inside={'b_H_hat': '    <Node name="ride_pomlet" position="5.8 -0.1"/>\n'
                                   '    <Node name="hatRect" position="4.45 -0.1"><With.RectHolder size="6.6 2.7"/></Node>\n'})

GLASSES = f'''    <g id="glasses"><circle cx="95" cy="-772" r="62" fill="#FFFFFF" fill-opacity="0.18" stroke="#B0764C" stroke-width="10"/>
      <circle cx="-75" cy="-772" r="62" fill="#FFFFFF" fill-opacity="0.18" stroke="#B0764C" stroke-width="10"/>
      <path d="M -13 -780 C 0 -792 20 -792 33 -780" stroke="#B0764C" stroke-width="9" fill="none"/>
      <path d="M 62 -804 L 76 -790" stroke="#FFFFFF" stroke-width="7" opacity="0.8"/></g>'''
item('1001-1-032-F', 'k_ACC', '', [R('b_H_glasses', 'b_H', 'm_ACC_glasses', 'glasses')], GLASSES, icon=(10, -772, 330))

BALLOON = f'''    <g id="balloon"><path d="M 155 -305 C 190 -420 160 -520 210 -640" stroke="#B8A99A" stroke-width="4" fill="none"/>
      <path d="M 210 -640 C 150 -660 120 -740 150 -800 C 172 -846 220 -840 236 -806 C 262 -846 318 -836 326 -780
               C 336 -716 270 -670 210 -640 Z" fill="#FF8FA3" {S}/>
      <path d="M 170 -780 C 174 -808 196 -818 212 -806" stroke="#FFFFFF" stroke-width="12" opacity="0.6" fill="none"/>
      <circle cx="155" cy="-305" r="12" fill="#FF8FA3" {S}/></g>'''
item('1001-1-034-F', None, '', [R('b_ALHand_balloon', 'b_ALHand', 'm_ACC_balloon', 'balloon')], BALLOON, icon=(230, -600, 620),
     extra=HUGGED)

# ---- More of the sample world's items ----------------------------------------------------------------------------
INNER = f'''    <g id="inner">
{shirt('#FFFFFF', '#EEF0F2', '#FFFFFF')}
      <path d="M -46 -598 C -20 -568 20 -568 46 -598" stroke="#D8DDE2" stroke-width="8" fill="none"/>
    </g>
    <g id="innerSleeveR">{sleeve(-112, '#FFFFFF')}</g>
    <g id="innerSleeveL">{sleeve(112, '#EEF0F2')}</g>'''
item('1001-1-022-F', 'k_INNER', '', [R('b_B_inner', 'b_B', 'm_IN_body', 'inner'), R('b_ART_inner', 'b_ART', 'm_IN_sleeveR', 'innerSleeveR'),
                                     R('b_ALT_inner', 'b_ALT', 'm_IN_sleeveL', 'innerSleeveL')], INNER, icon=(0, -450, 330))

HAIRPIN = f'''    <g id="hairpin" transform="translate(176 -930)"><circle cy="-20" r="17" fill="#FFB8C9" {S}/><circle cx="19" cy="-6" r="17"
      fill="#FFB8C9" {S}/><circle cx="12" cy="16" r="17" fill="#FFB8C9" {S}/><circle cx="-12" cy="16" r="17" fill="#FFB8C9" {S}/>
      <circle cx="-19" cy="-6" r="17" fill="#FFB8C9" {S}/><circle r="11" fill="#FFE08A" stroke="#E0B050" stroke-width="4"/></g>'''
item('1001-1-031-F', 'k_ACC', '', [R('b_H_hairpin', 'b_H', 'm_ACC_hairpin', 'hairpin')], HAIRPIN, icon=(176, -930, 120))

BASKET = f'''    <g id="basket"><path d="M -205 -300 C -205 -370 -105 -370 -105 -300" stroke="#B07A4C" stroke-width="10" fill="none"/>
      <path d="M -222 -300 L -88 -300 L -104 -214 C -130 -204 -180 -204 -206 -214 Z" fill="#E8B97A" {S}/>
      <path d="M -214 -270 L -96 -270 M -208 -240 L -102 -240" stroke="#C99558" stroke-width="6"/>
      <circle cx="-176" cy="-312" r="16" fill="#F26D7D" {S}/><circle cx="-140" cy="-316" r="14" fill="#FFE08A" {S}/>
      <path d="M -176 -328 L -170 -340" stroke="#7CC47F" stroke-width="6"/></g>'''
item('1001-1-033-F', None, '', [R('b_ARHand_basket', 'b_ARHand', 'm_ACC_basket', 'basket')], BASKET, icon=(-155, -280, 200),
     extra=HUGGED)

POUCH = f'''    <g id="pouch"><path d="M -60 -590 C -20 -500 40 -400 84 -320" stroke="#E07B98" stroke-width="12" fill="none"/>
      <rect x="52" y="-340" width="86" height="70" rx="22" fill="#F7A8BE" {S}/>
      <path d="M 80 -316 C 70 -336 70 -346 95 -330 C 120 -346 120 -336 110 -316 C 120 -296 120 -286 95 -302
               C 70 -286 70 -296 80 -316 Z" fill="#FFFFFF" stroke="#E07B98" stroke-width="4"/></g>'''
item('1001-1-035-F', 'k_ACC', '', [R('b_B_pouch', 'b_B', 'm_ACC_pouch', 'pouch')], POUCH, icon=(40, -450, 320))

WINGS = f'''    <g id="wings"><path d="M 0 -520 C -90 -660 -300 -700 -290 -560 C -284 -470 -130 -470 0 -500 Z" fill="#BEE3F8" {S}/>
      <path d="M 0 -500 C -110 -480 -240 -420 -200 -340 C -160 -280 -60 -360 0 -480 Z" fill="#D8C8F4" {S}/>
      <path d="M 0 -520 C 90 -660 300 -700 290 -560 C 284 -470 130 -470 0 -500 Z" fill="#A9D6F2" {S}/>
      <path d="M 0 -500 C 110 -480 240 -420 200 -340 C 160 -280 60 -360 0 -480 Z" fill="#C7B6EC" {S}/>
      <circle cx="-200" cy="-580" r="20" fill="#FFFFFF" opacity="0.7"/><circle cx="200" cy="-580" r="20" fill="#FFFFFF" opacity="0.7"/></g>'''
item('1001-1-036-F', 'k_ACC', '', [R('b_B_s_EXT_uBF_wings', 'b_B', 'm_ACC_wings', 'wings')], WINGS, icon=(0, -510, 640))

STICKER = f'''    <g id="sticker"><path d="M 176 -682 C 152 -698 140 -712 142 -728 C 144 -744 166 -750 176 -732 C 186 -750 208 -744
      210 -728 C 212 -712 200 -698 176 -682 Z" fill="#FF9DB8" stroke="#E0638A" stroke-width="5"/>
      <circle cx="160" cy="-730" r="5" fill="#FFFFFF" opacity="0.8"/></g>'''
item('1001-1-037-F', 'k_ACC', '', [R('b_CK_sticker', 'b_CK', 'm_ACC_sticker', 'sticker')], STICKER, icon=(176, -716, 280),
     iconUnder=BADGE(176, -716))

SHORTS = f'''    <g id="shorts"><path d="M -108 -336 C -70 -322 70 -322 108 -336 C 126 -270 132 -210 124 -168 L 14 -168 L 0 -220
      L -14 -168 L -124 -168 C -132 -210 -126 -270 -108 -336 Z" fill="#3E5C8F" {S}/>
      <path d="M -120 -190 L -18 -190 M 18 -190 L 120 -190" stroke="#FFFFFF" stroke-width="8"/>
      <circle cx="-40" cy="-300" r="8" fill="#FFE08A"/><circle cx="40" cy="-300" r="8" fill="#FFE08A"/></g>'''
item('1002-1-024-F', 'k_BTM', '', [R('b_B_shorts_s_FB', 'b_B', 'm_BTM_shorts', 'shorts')], SHORTS, icon=(0, -250, 300))

def sandal(x, fill):
    return (f'<path d="M {x - 44} -18 C {x - 10} -4 {x + 50} -4 {x + 78} -16" stroke="#C99558" stroke-width="14" fill="none"/>'
            f'<path d="M {x - 30} -52 C {x} -30 {x + 30} -30 {x + 50} -40" stroke="{fill}" stroke-width="14" fill="none"/>'
            f'<circle cx="{x + 10}" cy="-36" r="9" fill="#FFFFFF" {S}/>')
SANDALS = f'''    <g id="sandalR">{sandal(-62, '#5FA8D3')}</g>
    <g id="sandalL">{sandal(54, '#4F93BE')}</g>'''
item('1002-1-025-F', 'k_SHOE', '', [R('b_LRB_sandal', 'b_LRB', 'm_SHOE_R', 'sandalR'), R('b_LLB_sandal', 'b_LLB', 'm_SHOE_L', 'sandalL')],
     SANDALS, icon=(0, -30, 280))

CAP = f'''    <g id="capTop"><path d="M -200 -940 C -210 -1080 -90 -1120 10 -1120 C 120 -1120 226 -1080 214 -940 Z" fill="#FFFFFF" {S}/>
      <path d="M -200 -960 L 214 -960 L 214 -926 L -200 -926 Z" fill="#3E5C8F" {S}/>
      <path d="M -60 -1040 L -20 -1000 M -20 -1040 L -60 -1000" stroke="#3E5C8F" stroke-width="8"/></g>
    <g id="capPeak"><path d="M -10 -930 C 80 -930 220 -920 280 -890 C 220 -878 80 -890 -10 -900 Z" fill="#2F4A78" {S}/></g>'''
item('1002-1-030-F', 'k_ACC k_HIDE_HB k_DISAPPEAR_HOMHEAD', '',
     [R('b_H_cap', 'b_H', 'm_ACC_cap', 'capTop'), R('b_H_cap', 'b_H', 'm_ACC_peak', 'capPeak', -0.001)], CAP,
     icon=(40, -1000, 560), inside={'b_H_cap': '    <Node name="ride_pomlet" position="5.5 -0.1"/>\n'
                                   '    <Node name="capRect" position="4.6 -0.1"><With.RectHolder size="5 2"/></Node>\n'})

# ---- Takes the main creature's colours: 230 its first colour, 204 its second, 32 its third -------------------------
BEANIE = f'''    <g id="beanie"><path d="M -236 -900 C -250 -1090 -110 -1150 10 -1150 C 140 -1150 268 -1090 250 -900 Z" fill="#E6E6E6" {S}/>
      <path d="M -150 -1080 C -140 -1020 -140 -960 -146 -910 M -60 -1130 C -56 -1050 -56 -970 -58 -910 M 40 -1136 C 40 -1060
               40 -980 42 -910 M 140 -1100 C 134 -1030 134 -960 136 -910" stroke="#FFFFFF" stroke-width="8" opacity="0.45"
            fill="none"/>
      <path d="M -246 -930 C -100 -950 120 -950 258 -930 L 262 -862 C 120 -884 -100 -884 -250 -862 Z" fill="#CCCCCC" {S}/>
      <circle cx="10" cy="-1166" r="50" fill="#CCCCCC" {S}/>
      <path d="M -24 -1196 L 44 -1136 M -30 -1160 L 30 -1208 M 50 -1180 L -10 -1130" stroke="#202020" stroke-width="7"/></g>'''
item('1003-1-030-F', 'k_ACC k_HIDE_HB', '', [R('b_H_beanie', 'b_H', 'm_ACC_beanie', 'beanie')], BEANIE,
     icon=(10, -1020, 620), iconColors={'#E6E6E6': '#FFCFB0', '#CCCCCC': '#FFF3E6', '#202020': '#D9826A'},
     extra='  <With.ColorTransFlag m_IsColorTrans="true" m_IsMainPomletAbsorb="true"/>\n',
     inside={'b_H_beanie': '    <Node name="beanieRect" position="4.5 -0.1"><With.RectHolder size="5 3"/></Node>\n'})
