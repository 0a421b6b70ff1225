#pragma once
// The tests' snapshot fixtures are read by the shared loader of tools/fakeserver, which the
// development server's match scripts use as well.
#include "fakeserver/match_fixtures.h"
