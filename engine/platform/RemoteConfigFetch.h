#pragma once
// The analytics service's remote configuration fetched through the run's https client.
#include "engine/platform/Analytics.h"

namespace engine {

// A fetcher for Analytics::SetRemoteConfigFetcher over Web::Client(): a failure says
// whether the server answered (and with what) or could not be reached.
Analytics::Fetcher WebRemoteConfigFetcher();

}  // namespace engine
