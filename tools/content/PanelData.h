#pragma once
// The data files of the classic screen's panels, from their text sources:
// store/balls.txt -> Data/BallStore.json, tutorial/pages.txt -> Data/Tutorial.json.
#include <optional>
#include <string>

namespace vkc {

std::optional<std::string> BallStoreJson(const std::string& source, std::string* error);
std::optional<std::string> TutorialJson(const std::string& source, std::string* error);

}  // namespace vkc
