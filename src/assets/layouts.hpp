// Room layouts as data. Each *.layout file holds room blocks:
//
//   room rm_menu [width=1920] [height=1080] [speed=60] [background=R,G,B] [unlisted]
//   obj_menu_btn_numbers 480 540 [sprite=NAME] [depth=D] [xscale=S] [yscale=S]
//                                [angle=A] [image_index=I] [visible=0|1]
//
// `#` starts a comment. A room line names a room of the catalogue, or a new
// room when it says `unlisted` (reachable only by name, e.g. a test room).
// A room may have blocks in several files; their instance lines append in
// file-name order, and options not given keep their earlier values.
// Every instance line needs a room above it, a known kind and known sprites.
#pragma once

#include <string>

#include "engine/kind.hpp"
#include "engine/room.hpp"
#include "engine/sprite.hpp"

namespace ts {

// Loads one layout file into the catalogue. Throws DataError (file:line: what).
void load_layout_file(RoomCatalogue& rooms, const std::string& path, const KindRegistry& kinds,
                      const SpriteTable& sprites);
// Loads every *.layout file of a folder, in name order. A missing folder is an error.
void load_layouts(RoomCatalogue& rooms, const std::string& dir, const KindRegistry& kinds,
                  const SpriteTable& sprites);

}  // namespace ts
