// The build with the user's own Makefile in the project folder ("EXTMK").
#pragma once

#include "builder/build_context.h"

// Runs make "clean" first when rebuilding, then "all", and prints the filtered output and the
// result line. 0 when there is no Makefile or no make program.
int MakeBuild(BuildContext& context, int rebuild, const ProjectElement* configuration);
