#pragma once
// The stored house-ad list (a server's JSON text): the entries the panel can show are those
// with a numeric id, a picture, a picture name that is safe and none of the game's own files,
// and a link that may be opened.
#include "engine/json/Json.h"

class HouseAdList {
 public:
  static engine::Json Usable(engine::JsonView list);
};
