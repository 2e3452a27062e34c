/*
 * Turns download counters and request outcomes into a fraction, a yes or no, and short texts for
 * logs.
 */
#include "engine/net/HttpTypes.h"

namespace engine {

float HttpProgress::Fraction() const {
  const std::size_t total = expected.load(std::memory_order_relaxed);
  if (total == 0) return 0;
  const std::size_t got = received.load(std::memory_order_relaxed);
  // 300 of 1200 bytes give 0.25; more bytes than announced still give 1.
  return got >= total ? 1 : static_cast<float>(got) / static_cast<float>(total);
}

const char* HttpOutcomeName(HttpOutcome outcome) {
  switch (outcome) {
    case HttpOutcome::Ok:
      return "Ok";
    case HttpOutcome::HttpError:
      return "HttpError";
    case HttpOutcome::ConnectionError:
      return "ConnectionError";
    case HttpOutcome::ProtocolError:
      return "ProtocolError";
    case HttpOutcome::TimedOut:
      return "TimedOut";
    case HttpOutcome::TooLarge:
      return "TooLarge";
    case HttpOutcome::Unusable:
      return "Unusable";
    case HttpOutcome::Refused:
      return "Refused";
    case HttpOutcome::Cancelled:
      return "Cancelled";
  }
  return "?";
}

bool HttpResult::reached() const {
  // TimedOut is left out because it does not tell whether the server ever answered.
  return outcome == HttpOutcome::Ok || outcome == HttpOutcome::HttpError ||
         outcome == HttpOutcome::Unusable || outcome == HttpOutcome::TooLarge ||
         outcome == HttpOutcome::ProtocolError;
}

std::string HttpResult::Describe() const {
  // A status says enough for these two. Others show the outcome's name and reason, so Unusable
  // with "bad picture" reads "Unusable: bad picture".
  if (outcome == HttpOutcome::Ok || outcome == HttpOutcome::HttpError)
    return "HTTP " + std::to_string(status);
  std::string text = HttpOutcomeName(outcome);
  if (!error.empty()) text += ": " + error;
  return text;
}

}  // namespace engine
