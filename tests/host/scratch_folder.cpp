/*
 * Makes a randomly named folder when constructed and removes the whole tree when destroyed; an
 * empty path_ means that no folder was made, which keeps the loop going and the destructor idle.
 */
#include "scratch_folder.h"

#include <random>

#include <gtest/gtest.h>

#include "platform/platform.h"

ScratchFolder::ScratchFolder() {
    std::random_device random;
    std::string base = platform::TempFolder() + "\\lodestar-test-";
    for (int attempt = 0; attempt < 100 && path_.empty(); ++attempt) {
        std::string candidate = base + std::to_string(random());
        // A name already taken is passed over, so the destructor removes a folder made here.
        if (!platform::PathExists(candidate) && platform::MakeFolder(candidate)) {
            path_ = candidate;
        }
    }
    if (path_.empty()) {
        ADD_FAILURE() << "cannot make a folder below " << platform::TempFolder();
    }
}

ScratchFolder::~ScratchFolder() {
    if (!path_.empty()) {
        RemoveTree(path_);
    }
}
