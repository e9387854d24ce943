"""hide_banner in every tracing and spelling room: a child who comes from a
menu page (which shows the banner) never has a banner next to the activity."""
from art.nav import LETTERS, WORDS


def item_rooms():
    yield from (f"rm_numbers_{n:02d}" for n in range(1, 101))
    yield from (f"rm_alphabet_caps_{c}" for c in LETTERS)
    yield from (f"rm_alphabet_small_{c}" for c in LETTERS)
    yield from (f"rm_spellings_3_words_{w}_obj" for w in WORDS)
    yield "rm_spellings_3_words_van"


def layouts(ctx):
    lines = ["# Made by tools/rooms/ads.py: no banner in any tracing or spelling room."]
    for room in item_rooms():
        lines += [f"room {room}", "hide_banner 0 0"]
    return {"ads_item_rooms.layout": "\n".join(lines) + "\n"}
