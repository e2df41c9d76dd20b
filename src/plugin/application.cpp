/*
 * Defines the one application object and the build's stop flag.
 */
#include "plugin/application.h"

std::atomic<unsigned char> g_bStopBuild{0};

namespace {

CVexaGccSettingApp theApp;

}  // namespace

CVexaGccSettingApp& TheApp() {
    return theApp;
}
