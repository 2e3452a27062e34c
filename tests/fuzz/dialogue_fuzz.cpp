// Any bytes as a dialogue text: its lines, their speakers and the rich text the
// typewriter reveals.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "FuzzLog.h"
#include "engine/render/RichText.h"
#include "game/gameplay/DialogScript.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  vkfuzz::QuietLog();
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  for (const std::string& raw : dialog_script::SplitLines(text)) {
    auto line = dialog_script::Parse(raw);
    if (!line) continue;
    (void)dialog_script::Utf16Length(line->text);
    std::size_t bytes = 0;
    for (const engine::RichToken& t : engine::TokenizeRichText(line->text)) bytes += t.text.size();
    // Tokens cover the text exactly: nothing lost, nothing read twice.
    if (bytes != line->text.size()) __builtin_trap();
    (void)engine::ParseRichText(line->text, engine::Color{1, 1, 1, 1});
  }
  return 0;
}
