"""Layouts of the word section's rooms.

Each spelling room holds, in this order, the word's three letter tiles and
the word tile, which are the room's pop-in members in that enumeration
order (they pop in left to right, the word tile last), and the word's
picture above them, the largest thing in the room. The word step buttons
and the home button are placed by the navigation layouts in the same rooms.

rm_spellings_3_words_van, the closing room after the last word, is a
celebration: a tracing room with nothing to trace, so it is complete at
once and celebrates with confetti and a cheer, and its Next goes round to
the first word. Every word's picture stands in a ring around a trophy on
the canvas.
"""
from content import SECTIONS

BACKGROUND = "255,248,225"
PICTURE = (960, 400)          # a 600 x 600 picture: y 100 to 700
TILE_Y = 860                  # 230 x 230 tiles: y 745 to 975
LETTER_X = [560, 820, 1080]   # 260 apart
WORD_TILE_X = 1360            # a wider gap sets the word tile apart
FINALE = (940, 460)           # 800 x 800, inside the tracing glyph area x 280-1600, y 60-860


def spelling_room(item):
    word = item.name
    lines = [f"# {word}: its letters, the word tile, its picture",
             f"room {item.room} background={BACKGROUND}"]
    for x, letter in zip(LETTER_X, word):
        lines.append(f"obj_spell_obj_alpha_{letter} {x} {TILE_Y}")
    lines.append(f"obj_spell_obj_alpha_audio {WORD_TILE_X} {TILE_Y}")
    lines.append(f"obj_spelling_obj_{word} {PICTURE[0]} {PICTURE[1]}")
    return "\n".join(lines)


def finale_room(room):
    return "\n".join([
        "# the closing room: a finished trace, its celebration and Next, around every word's picture",
        f"room {room} background={BACKGROUND}",
        "obj_particles 0 0",
        "obj_tracer 0 0",
        f"obj_spell_finale {FINALE[0]} {FINALE[1]}",
    ])


def layouts(ctx):
    words = SECTIONS["words"]
    rooms = [spelling_room(item) for item in words.items] + [finale_room(words.closing_room)]
    return {"spelling.layout": "\n\n".join(rooms) + "\n"}
