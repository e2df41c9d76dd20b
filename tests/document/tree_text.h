// Views of an element tree for comparing trees in tests.
#pragma once

#include <string>

#include <gtest/gtest.h>

#include "document/project_element.h"

// The tree as text: name, user data, attributes in order and children in order. A string that
// holds no text shows as <none>, so it differs from "".
std::string TreeText(const ProjectElement& element);

// Whether every child's parent and sibling links agree with its parent's first and last child.
testing::AssertionResult LinksAreConsistent(const ProjectElement& element);
