"""hide_banner in every tracing and spelling room: a child who comes from a
menu page (which shows the banner) never has a banner next to the activity."""
from content import SECTIONS


def layouts(ctx):
    lines = ["# Made by tools/rooms/ads.py: no banner in any tracing or spelling room."]
    for section in SECTIONS.values():
        for room in section.rooms():
            lines += [f"room {room}", "hide_banner 0 0"]
    return {"ads_item_rooms.layout": "\n".join(lines) + "\n"}
