#pragma once
// The packaged catalogue for the fuzz targets that decode cards, decks and stages: read from the
// packaged folder the way the client reads it. Without it those targets never reach their
// valid-input paths, so a run that finds no catalogue (or no pictures) stops at once and says where
// it looked.
#include "core/card_database.h"
#include "platform/packaged_files.h"

#include <cstdio>
#include <cstdlib>

class PackagedCatalogue {
public:
    // A catalogue kept to the end of the process; the run stops when the packaged files are missing.
    static CardDatabase* load() {
        static CardDatabase* catalogue = [] {
            auto* loaded = new CardDatabase();
            const bool whole = !loaded->all_cards().isEmpty() && !loaded->all_heroes().isEmpty() &&
                               !loaded->campaign_stages().isEmpty() && !loaded->bot_decks().isEmpty() &&
                               PackagedFiles::instance().exists(QStringLiteral("assets/art/board_bg.png"));
            if (!whole) {
                std::fprintf(stderr, "No packaged catalogue or pictures in %s\n",
                             qPrintable(PackagedFiles::instance().package_dir()));
                std::abort();
            }
            return loaded;
        }();
        return catalogue;
    }
};
