#include "engine/net/HttpTypes.h"

namespace engine {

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

std::string HttpResult::Describe() const {
  if (outcome == HttpOutcome::Ok || outcome == HttpOutcome::HttpError)
    return "HTTP " + std::to_string(status);
  std::string text = HttpOutcomeName(outcome);
  if (!error.empty()) text += ": " + error;
  return text;
}

}  // namespace engine
