#pragma once
// The note map of one song at one difficulty, as loaded from its chart file.
#include <string>
#include <string_view>
#include <vector>

#include "game/gameplay/ChartRecords.h"

class ChartData {
 public:
  std::vector<ChartSegment> segments;
  int maxLength = 0;
  float speedOffset = 0;
  int minLength = 0;
  int noteCount = 0;
  int scoreStar1 = 0;
  int scoreStar2 = 0;
  int scoreStar3 = 0;
  int quarterCount = 0;
  int halfCount = 0;
  int fullCount = 0;
  int bpm = 0;  // 0 means no beat
  std::string songName;
  std::string singer;
  std::string songId;
  // A chart text was found and read as a chart, whether or not it has segments.
  bool isLoaded = false;

  ChartData() = default;
  // Reads the chart `chartName` (cache first, then the shipped copy). A chart
  // beyond the limits in GameConstants (chartMax...) is refused whole. Whatever
  // goes wrong is logged and the record keeps what was read before it. A cached
  // copy that does not load whole is set aside and the shipped one read instead.
  ChartData(std::string songId, const std::string& chartName);

  // Fills a record from chart text in compact or long keys.
  static ChartData FromText(std::string songId, std::string_view text,
                            std::string_view chartName = "chart");

 private:
  // True when the whole text loaded, within the limits.
  bool Load(std::string_view text, std::string_view chartName);
  void CheckLimits() const;
};
