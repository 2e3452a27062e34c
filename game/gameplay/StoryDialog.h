#pragma once
// A dialogue a story sequence can load and wait for: it shows itself, and its
// object goes inactive once the last line is done.
#include <functional>
#include <string>

class StoryDialog {
 public:
  virtual ~StoryDialog() = default;
  virtual void Load(const std::string& resourceName, std::function<void()> onClosed) = 0;
};
