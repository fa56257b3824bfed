# Makes every generated file under OUT/Data and the generated test fixtures under
# OUT/tests/fixtures/data. Run through the target quill_data (OUT is the
# source tree) or by the test that checks the committed files are reproduced. With
# -DCONTACT=folder (never inside OUT/Data), the contact sheets of the pictures go there too.
foreach(required FONT_MAKER TEXTURE_MAKER SOUND_MAKER ATLAS_MAKER SFX_MAKER MUSIC_MAKER SHIP_PAINTER EFFECT_MAKER CONTACT_SHEET SOURCE_DIR OUT)
  if(NOT DEFINED ${required})
    message(FATAL_ERROR "make_data.cmake needs -D${required}=...")
  endif()
endforeach()

# M+ 1 from Debian's fonts-mplus.
set(MPLUS /usr/share/fonts/opentype/mplus/Mplus1-Medium.otf)

function(make)
  execute_process(COMMAND ${ARGN} RESULT_VARIABLE result)
  if(NOT result EQUAL 0)
    message(FATAL_ERROR "failed (${result}): ${ARGN}")
  endif()
endfunction()

file(MAKE_DIRECTORY ${OUT}/Data/Font ${OUT}/Data/Texture ${OUT}/Data/Sound ${OUT}/Data/Music ${OUT}/Data/Sprite)
# Pictures and sounds that only the tests load.
set(FIXTURES ${OUT}/tests/fixtures/data)
file(MAKE_DIRECTORY ${FIXTURES}/Texture ${FIXTURES}/Sound ${FIXTURES}/Music)

# The main font: ASCII and every Japanese character of the texts the game draws itself.
make(${FONT_MAKER} --font ${MPLUS} --size 16 --cell 16 --columns 16 --name Main
  --out ${OUT}/Data/Font --data-dir Data/Font --chars ${SOURCE_DIR}/tools/font_maker/drawn_texts.txt
  --substitute FF0F=2F)
# A small ASCII font for numbers and short labels, keyed on black instead of alpha.
make(${FONT_MAKER} --font ${MPLUS} --size 12 --cell 12 --columns 16 --name Small
  --out ${OUT}/Data/Font --data-dir Data/Font --trans 0,0,0)

make(${TEXTURE_MAKER} icon ${OUT}/Data/Icon.png --size 32)
make(${TEXTURE_MAKER} cells ${FIXTURES}/Texture/Cells.png --cell 32 --columns 8 --rows 8)
make(${TEXTURE_MAKER} particle ${OUT}/Data/Texture/Particle.png --size 32)
make(${TEXTURE_MAKER} keyed ${FIXTURES}/Texture/Ring.bmp --size 64 --trans 255,0,255)
# The test rig's parts: red, green, blue, yellow, white and grey cells of 16 pixels.
make(${TEXTURE_MAKER} swatches ${OUT}/Data/Texture/Rig.png --cell 16
  --color 255,0,0 --color 0,255,0 --color 0,0,255 --color 255,255,0 --color 255,255,255 --color 128,128,128)
# The effects' trail band.
make(${TEXTURE_MAKER} streak ${OUT}/Data/Texture/Streak.png --width 16 --height 32)

# The test sounds, each levelled as the kind of effect it stands for: a menu beep, a shot and
# a crash.
make(${SOUND_MAKER} tone ${FIXTURES}/Sound/Beep.wav --wave square --freq 880 --ms 120 --kind menu)
make(${SOUND_MAKER} tone ${OUT}/Data/Sound/Shot.wav --wave saw --freq 1200 --end-freq 300 --ms 150 --kind move)
make(${SOUND_MAKER} noise ${FIXTURES}/Sound/Crash.wav --ms 400 --kind blast)
# The test rig's sounds: a short tick its animation plays and a hum that loops on a bone.
make(${SOUND_MAKER} tone ${FIXTURES}/Sound/RigTick.wav --wave triangle --freq 1500 --ms 60 --kind menu)
make(${SOUND_MAKER} music ${FIXTURES}/Sound/RigHum.ogg --bpm 120 --quality 0.1 --melody "A3 A3 E3 E3" --kind move)
# The nest effect's chime: a sine that rises an octave.
make(${SOUND_MAKER} tone ${FIXTURES}/Sound/Chime.wav --wave sine --freq 660 --end-freq 1320 --ms 250 --kind hit)
make(${SOUND_MAKER} music ${FIXTURES}/Music/Theme.ogg --bpm 240 --repeat 2 --quality 0.1
  --melody "E5 - G5 A5 B5 - A5 G5 E5 - D5 E5 G5 - E5 - C5 - E5 G5 A5 - G5 E5 D5 - C5 D5 E5 - - - - -"
  --bass "A2 A2 A2 A2 G2 G2 G2 G2 F2 F2 F2 F2 E2 E2 E2 E2 A2 A2 A2 A2 G2 G2 G2 G2 F2 F2 G2 G2 A2 A2 A2 A2")
# The sample gauge indicator's parts: grey, red, yellow, cyan, white and magenta cells of 8 pixels.
make(${TEXTURE_MAKER} swatches ${FIXTURES}/Texture/Gauge.png --cell 8
  --color 96,96,96 --color 255,0,0 --color 255,255,0 --color 0,255,255 --color 255,255,255 --color 255,0,255)
# A second looping track for the tests.
make(${SOUND_MAKER} music ${FIXTURES}/Music/Stage.ogg --bpm 200 --quality 0.1
  --melody "D5 - F5 A5 G5 F5 E5 - C5 - E5 G5 F5 E5 D5 - D5 F5 A5 - Bb5 A5 G5 F5 E5 G5 F5 E5 D5 - - -"
  --bass "D3 D3 A2 A2 C3 C3 G2 G2 Bb2 Bb2 F2 F2 A2 A2 A2 A2 D3 D3 A2 A2 Bb2 Bb2 G2 G2 A2 A2 A2 A2 D3 D3 D3 D3")
# The boss fights' track.
make(${SOUND_MAKER} music ${OUT}/Data/Music/Boss.ogg --bpm 280 --repeat 2 --quality 0.1
  --melody "E5 E5 G5 E5 F#5 E5 D5 B4 E5 E5 G5 A5 B5 A5 G5 F#5 E5 - B5 - C6 B5 A5 G5 F#5 G5 A5 F#5 E5 - - -"
  --bass "E2 E2 E3 E2 E2 E2 D3 E2 C2 C2 C3 C2 D2 D2 D3 D2 E2 E2 E3 E2 C2 C2 C3 C2 B1 B1 B2 B1 E2 E2 E2 E2")

# The game's texture atlases, each a PNG with its texture and piece lists (tools/atlas_maker).
foreach(atlas bullet laser spark smoke item meters menu telop area1 area2 area3 area4 picture)
  make(${ATLAS_MAKER} ${atlas} ${OUT}/Data/Texture)
endforeach()

# The fighter, the enemies and the bosses in parts, each with its sprite frame
# (tools/ship_painter), seen over the area atlases' ground on the contact sheets.
if(DEFINED CONTACT)
  file(MAKE_DIRECTORY ${CONTACT}/Ships)
  make(${SHIP_PAINTER} ${OUT}/Data ${CONTACT}/Ships)
else()
  make(${SHIP_PAINTER} ${OUT}/Data)
endif()

# The game's effect families, from the particle atlases' pieces (tools/effect_maker).
make(${EFFECT_MAKER} ${OUT}/Data)

# The game's sound effects, one definition each (tools/sfx_maker/game_effects.cpp).
make(${SFX_MAKER} ${OUT}/Data/Sound)

# The game's music, one score each under tools/music_maker/scores, at Vorbis quality 0.4:
# lower qualities roughen the loop's seam well past the rendered audio's own steps.
foreach(track Title Ancient Arsenal Eschata Relict BossBattle JetKnight Autha Esperanza FinalBoss Tutorial Result)
  make(${MUSIC_MAKER} ${SOURCE_DIR}/tools/music_maker/scores/${track}.txt ${OUT}/Data/Music/${track}.ogg 0.4)
endforeach()
# Area 2 (Arsenal): the Gigas Wall's track and A.T.I.S.'s.
foreach(track Foundry Mainframe)
  make(${MUSIC_MAKER} ${SOURCE_DIR}/tools/music_maker/scores/${track}.txt ${OUT}/Data/Music/${track}.ogg 0.4)
endforeach()
# Relict: the Sacred Keeper's own fight.
foreach(track Sanctum)
  make(${MUSIC_MAKER} ${SOURCE_DIR}/tools/music_maker/scores/${track}.txt ${OUT}/Data/Music/${track}.ogg 0.4)
endforeach()
# The ground objects' parts: steel panels, their lighter edges and an amber warning light,
# cells of 16 pixels.
make(${TEXTURE_MAKER} swatches ${OUT}/Data/Texture/Ground.png --cell 16
  --color 90,100,120 --color 170,180,200 --color 255,170,0)

# Contact sheets of every atlas and font picture made above, to look at them.
if(DEFINED CONTACT)
  make(${CONTACT_SHEET} ${OUT} ${CONTACT})
endif()
