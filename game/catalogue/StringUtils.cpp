/*
 * Forwards accent folding and thousands grouping to the shared text helpers, and on start writes
 * into each live label the name of its own object, skipping references whose label is gone.
 */
#include "game/catalogue/StringUtils.h"

#include "engine/core/GameObject.h"
#include "engine/text/NumberFormat.h"
#include "game/core/TextFolding.h"

std::string StringUtils::ConvertStringToUnUnicode(std::string_view s) {
  return vk::FoldVietnamese(s);
}

std::string StringUtils::convertToUnSign3(std::string_view s) {
  return vk::FoldByDecomposition(s);
}

std::string StringUtils::getNumberDot(double n) {
  return engine::text::FormatThousands(n);
}

void StringUtils::Start() {
  for (const engine::Ref<engine::ui::Text>& label : tranlateText) {
    if (engine::ui::Text* text = label.get()) text->SetText(text->gameObject()->name());
  }
}
