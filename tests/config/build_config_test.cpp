/*
 * Exercises the lookups of BuildConfig over small hand-made element trees: choosing the current
 * configuration, cutting the project folder, collecting files, finding a child by name and seeding
 * the header map. BuildConfig works on plain pointers to elements that the Tree helper owns. Tests
 * that need both therefore declare the tree first, so that it is destroyed last. Most cases fix
 * what happens at the edges, such as missing names, null entries, duplicates and differences in
 * case.
 */
#include "config/build_config.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "document/project_element.h"

namespace {

using ::testing::ElementsAre;

// A small tree owned by the test.
struct Tree {
    Tree() : root(ProjectElement::Create("LodestarProject")) {}
    // Children are never freed one by one in these tests; they hang below the root, which is
    // deleted here.
    ~Tree() { ProjectElement::Delete(root); }
    // A null nameAttribute leaves the "Name" attribute out altogether, which the searches below
    // treat as a case of its own.
    ProjectElement* Add(ProjectElement* parent, const char* name, const char* nameAttribute) {
        ProjectElement* child = ProjectElement::Create(name);
        if (nameAttribute != nullptr) {
            child->SetAttribute("Name", nameAttribute);
        }
        parent->AppendChild(child);
        return child;
    }
    ProjectElement* root;
};

TEST(BuildConfigWalks, CurrentConfigurationFallsBackToTheLastOne) {
    Tree tree;
    BuildConfig config;
    EXPECT_EQ(config.GetCurrentConfiguration(), nullptr);
    ProjectElement* debug = tree.Add(tree.root, "Configuration", "Debug");
    ProjectElement* release = tree.Add(tree.root, "Configuration", "Release");
    config.configurations = {debug, release};
    // No entry is called "Test", so the last one in the list is taken.
    config.activeConfiguration = "Test";
    EXPECT_EQ(config.GetCurrentConfiguration(), release);
    config.activeConfiguration = "Debug";
    EXPECT_EQ(config.GetCurrentConfiguration(), debug);
    // The comparison heeds case: "debug" matches nothing and falls back to Release, the last
    // entry, not to Debug.
    config.activeConfiguration = "debug";
    EXPECT_EQ(config.GetCurrentConfiguration(), release);
}

TEST(BuildConfigWalks, AnEntryWithoutNameEndsTheSearch) {
    Tree tree;
    BuildConfig config;
    ProjectElement* nameless = tree.Add(tree.root, "Configuration", nullptr);
    ProjectElement* release = tree.Add(tree.root, "Configuration", "Release");
    // The nameless entry stands first and stops the search, so the matching "Release" behind it is
    // not reached and the fallback to the last entry does not apply either.
    config.configurations = {nameless, release};
    config.activeConfiguration = "Release";
    EXPECT_EQ(config.GetCurrentConfiguration(), nullptr);
    // A null entry ends the search in the same way.
    config.configurations = {nullptr, release};
    EXPECT_EQ(config.GetCurrentConfiguration(), nullptr);
}

TEST(BuildConfigWalks, ProjectFolderIsThePathUpToTheLastBackslash) {
    BuildConfig config;
    config.projectFile = "c:\\w\\prj\\demo.prj";
    // The last backslash itself is cut off too. A path without one gives an empty folder.
    EXPECT_EQ(config.GetProjectFolder(), "c:\\w\\prj");
    config.projectFile = "demo.prj";
    EXPECT_EQ(config.GetProjectFolder(), "");
}

TEST(BuildConfigWalks, ScansKeepOrderSkipDuplicatesAndRemoveGroups) {
    Tree tree;
    BuildConfig config;
    ProjectElement* files = tree.Add(tree.root, "Files", nullptr);
    auto addFile = [&](ProjectElement* parent, const char* type) {
        ProjectElement* file = tree.Add(parent, "File", nullptr);
        if (type != nullptr) {
            file->SetAttribute("FileType", type);
        }
        return file;
    };
    ProjectElement* a = addFile(files, "1");
    ProjectElement* group = tree.Add(files, "Filter", "g");
    ProjectElement* inner = tree.Add(group, "Filter", "h");
    ProjectElement* b = addFile(inner, "2");
    // Type "12" and a missing type are both left out of the list, whereas "11" below is taken.
    addFile(inner, "12");
    addFile(inner, nullptr);
    // An element with an empty name is passed over without ending the scan: the file after it is
    // still found.
    tree.Add(files, "", nullptr);
    ProjectElement* c = addFile(files, "11");
    config.ScanFiles(tree.root);
    // The second scan meets the same three files and adds none of them again.
    config.ScanFiles(tree.root);
    EXPECT_THAT(config.files, ElementsAre(a, b, c));
    // b lies two groups deep, in "h" inside "g", and is removed all the same.
    config.RemoveFilesBelow(group);
    EXPECT_THAT(config.files, ElementsAre(a, c));
}

TEST(BuildConfigWalks, FindChildByNameComparesTheNameAttributeExactly) {
    Tree tree;
    ProjectElement* file = tree.Add(tree.root, "File", nullptr);
    // A sibling without a name comes first. Here it is skipped, unlike in GetCurrentConfiguration,
    // where it ends the search.
    tree.Add(file, "X", nullptr);
    ProjectElement* debug = tree.Add(file, "X", "Debug");
    EXPECT_EQ(BuildConfig::FindChildByName(file, "Debug"), debug);
    EXPECT_EQ(BuildConfig::FindChildByName(file, "debug"), nullptr);
    EXPECT_EQ(BuildConfig::FindChildByName(file, nullptr), nullptr);
    EXPECT_EQ(BuildConfig::FindChildByName(nullptr, "Debug"), nullptr);
}

TEST(BuildConfigWalks, SeedingKeepsAnExistingEntryAndSkipsNonSources) {
    Tree tree;
    BuildConfig config;
    config.projectFile = "c:\\p\\demo.prj";
    ProjectElement* files = tree.Add(tree.root, "Files", nullptr);
    auto addSource = [&](const char* path, const char* type, std::vector<const char*> deps) {
        ProjectElement* file = tree.Add(files, "File", nullptr);
        file->SetAttribute("RelativePath", path);
        file->SetAttribute("FileType", type);
        for (const char* dep : deps) {
            tree.Add(file, "Dep", nullptr)->SetAttribute("RelativePath", dep);
        }
        tree.Add(file, "FileConfiguration", "Debug");
    };
    // The empty entry is dropped, the second "z.h" merges with the first, and the result is
    // sorted: y.h, z.h. The key is the full path, made from the project folder and "a.c".
    addSource("a.c", "1", {"z.h", "", "y.h", "z.h"});
    addSource("c:\\abs\\b.s", "2", {"b.inc"});
    // Neither this header nor none.c, which has no dependencies, gets an entry, so the map stays
    // at two.
    addSource("k.h", "4", {"q.h"});
    addSource("none.c", "1", {});
    HeaderMap headers;
    // The entry is there before the seeding, so "b.inc" is neither added to it nor put in its
    // place.
    headers["c:\\abs\\b.s"] = {"kept"};
    config.SeedHeaderMap(files, headers);
    EXPECT_EQ(headers.size(), 2u);
    EXPECT_THAT(headers["c:\\p\\a.c"], ElementsAre("y.h", "z.h"));
    EXPECT_THAT(headers["c:\\abs\\b.s"], ElementsAre("kept"));
}

}  // namespace
