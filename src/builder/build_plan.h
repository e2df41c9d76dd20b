// What a project build has to do. One walk over the file list finds what takes part in it: the
// included sources with the section they are compiled with, what the link reads, and the object
// names that two sources share. Whether a source is due, and why, is decided at its turn, after the
// sources before it were compiled: a tool that ran may have rewritten a header that it includes.
#pragma once

#include <string>
#include <vector>

#include "builder/build_context.h"
#include "builder/link_due.h"
#include "builder/needs_compile.h"

// The configuration's modified flags as the build read them when it began.
struct ConfigurationModified {
    bool c = false;          // "cModify": every C source is compiled
    bool assembler = false;  // "asModify": every assembler source is assembled
};

// Why a source is due. A source with no reason is up to date and is not compiled.
struct DueReasons {
    bool rebuild = false;    // the build rebuilds everything
    bool stale = false;      // its object is missing or older than it or a prerequisite
    bool ownFlag = false;    // its own settings, or those of a group above it, changed
    bool sameKind = false;   // the configuration's settings of its kind changed
    bool otherKind = false;  // the configuration's settings of the other kind changed
    // The command line that would compile it now did not make its object. Asked only when
    // nothing else compiles the file, since it costs building the command line.
    bool commandChanged = false;

    // The source's tool runs.
    bool Compiled() const { return rebuild || stale || ownFlag || sameKind || commandChanged; }
    // The source counts as built: its output is shown, and the image is linked after it. A source
    // due only because the settings of the other kind changed is due but not compiled.
    bool Due() const { return Compiled() || otherKind; }
};

// An included source (C, C++ or assembler) of the build.
struct PlannedSource {
    ProjectElement* file = nullptr;
    const char* section = nullptr;  // the settings section it is compiled with
    const char* flag = nullptr;     // its own modified flag, cleared when its turn is over
    std::string object;             // its object, as the link list names it
};

class BuildPlan {
public:
    // The walk over files (the file list, in its order). rebuild: every source is compiled;
    // modified: the configuration's flags read at the start. Reads the times of the libraries and
    // object files of the list.
    BuildPlan(BuildContext& context, const ElementList& files, bool rebuild,
              ConfigurationModified modified);

    // Every included source, in the file list's order.
    const std::vector<PlannedSource>& Sources() const { return sources_; }
    // What the link reads, in the file list's order: each included library and object file as the
    // list names it, and the object of each included source.
    const std::vector<std::string>& LinkInputs() const { return linkInputs_; }
    // One error line for each source whose object an earlier source of the build writes too.
    const std::vector<std::string>& Collisions() const { return collisions_; }

    // Why source is due, from the file times, the recorded prerequisites and the command log as
    // they are now, and the modified flags; a source that is not due has its object's time taken
    // into InputTimes. Makes the project folder the current folder.
    DueReasons Decide(const PlannedSource& source);

    // Of the sources decided: one is due, and the image is linked.
    bool LinkNeeded() const { return linkNeeded_; }
    // Of the sources decided: one, or a group above one, has a modified flag of its own set.
    bool AnyOwnFlag() const { return anyOwnFlag_; }
    // The times of the link's inputs that the build does not make: the libraries, the object
    // files and the objects of the sources decided not due.
    const LinkInputTimes& InputTimes() const { return inputTimes_; }

private:
    BuildContext& context_;
    const bool rebuild_;
    const ConfigurationModified modified_;
    const CheckFolders checkFolders_;
    std::vector<PlannedSource> sources_;
    std::vector<std::string> linkInputs_;
    std::vector<std::string> collisions_;
    LinkInputTimes inputTimes_;
    // The configuration's elements stay while a build lasts (the model's list of configurations
    // holds them); what a source's turn changes is that source's element and the groups above it.
    SharedCompileOptions sharedOptions_;
    bool linkNeeded_ = false;
    bool anyOwnFlag_ = false;
};
