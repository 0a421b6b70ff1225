#pragma once
// The tests' fake game server is the shared one of tools/fakeserver, which the development server
// is built on as well.
#include "fakeserver/fake_game_server.h"
