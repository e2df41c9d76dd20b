// Elements of "another module": their own destructor table and malloc'd memory, as a host built
// with another compiler would make them. The destructor records each call.
#pragma once

#include <utility>
#include <vector>

#include "document/project_element.h"

struct ForeignCall {
    ProjectElement* self;
    unsigned flags;
    bool operator==(const ForeignCall&) const = default;
};

// The calls of the foreign destructor since the last ForgetForeignCalls.
const std::vector<ForeignCall>& ForeignCalls();
void ForgetForeignCalls();

// A foreign element with the given name and attributes (pairs of name and value).
ProjectElement* MakeForeignElement(
    const char* name, const std::vector<std::pair<const char*, const char*>>& attributes = {});
