/*
 * Checks the decision to skip OpenGL, given as a reason text that is empty when OpenGL may be
 * tried. The reason comes from a missing graphics device or from a file recording that OpenGL ran
 * on the CPU, which counts only for the same display and devices and for a limited time. The
 * devices are plain files in a scratch folder.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <functional>
#include <fstream>

#include "platform/sdl/RendererVerdict.h"
#include "services/ScratchFolder.h"

namespace sugarloop {
namespace {

class RendererVerdictTest : public testing::Test {
protected:
    RendererVerdictTest() {
        std::filesystem::create_directories(devices / "dri");
        std::ofstream(devices / "dri" / "renderD128");
    }
    // Builds a new object on each call, so what one records reaches the next only through the
    // file.
    RendererVerdict Verdict(const std::string& display = "x11 :0") const { return {file, display, devices}; }

    ScratchFolder scratch;
    std::filesystem::path devices = scratch.Path() / "dev";
    std::filesystem::path file = scratch.Path() / "renderer-verdict.txt";
};

TEST_F(RendererVerdictTest, WithoutAGraphicsDeviceOpenGlIsNeverTried) {
    std::filesystem::remove_all(devices / "dri");
    EXPECT_EQ("no graphics device", Verdict().SoftwareReason());
    // A device outside dri counts too, even with no dri folder at all.
    std::ofstream(devices / "nvidiactl");
    EXPECT_EQ("", Verdict().SoftwareReason());
}

TEST_F(RendererVerdictTest, OpenGlOnTheCpuIsRememberedForTheSameDisplayAndDevices) {
    EXPECT_EQ("", Verdict().SoftwareReason());
    Verdict().RecordCpuOpenGl("llvmpipe (LLVM 15.0.6, 256 bits)");
    EXPECT_NE("", Verdict().SoftwareReason());
    EXPECT_EQ("", Verdict("x11 :1").SoftwareReason());
    std::ofstream(devices / "dri" / "renderD129");
    EXPECT_EQ("", Verdict().SoftwareReason()) << "a new device may be a GPU";
}

TEST_F(RendererVerdictTest, ADamagedOrOldVerdictIsIgnored) {
    Verdict().RecordCpuOpenGl("llvmpipe");
    const struct {
        const char* what;
        std::function<void()> spoil;
    } cases[] = {
        {"truncated", [&] { std::filesystem::resize_file(file, 10); }},
        {"another version", [&] { std::ofstream(file) << "sugarloop renderer verdict 0\nx11 :0 dri/renderD128\nllvmpipe\n"; }},
        {"unreadable", [&] { std::filesystem::remove(file), std::filesystem::create_directory(file); }},
        {"a week old", [&] {
             // One hour past the lifetime: the content is still valid, so age alone must reject
             // it.
             std::filesystem::last_write_time(file, std::filesystem::file_time_type::clock::now() - RendererVerdict::lifetime -
                                                        std::chrono::hours(1));
         }},
    };
    for (const auto& c : cases) {
        // remove_all also clears the directory that the unreadable case leaves at this path, where
        // no verdict could be written.
        std::filesystem::remove_all(file);
        Verdict().RecordCpuOpenGl("llvmpipe");
        ASSERT_NE("", Verdict().SoftwareReason());
        c.spoil();
        EXPECT_EQ("", Verdict().SoftwareReason()) << c.what;
    }
}

TEST_F(RendererVerdictTest, WithoutAFileNothingIsKept) {
    const RendererVerdict forgetful({}, "x11 :0", devices);
    forgetful.RecordCpuOpenGl("llvmpipe");
    EXPECT_EQ("", forgetful.SoftwareReason());
    EXPECT_FALSE(std::filesystem::exists(file));
}

}  // namespace
}  // namespace sugarloop
