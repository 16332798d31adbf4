#pragma once

#include <chrono>
#include <filesystem>
#include <string>

namespace sugarloop {

// Whether OpenGL is worth trying, decided before any renderer exists: an OpenGL renderer that
// turns out to run on the CPU costs a tenth of a second and leaves tens of megabytes of driver
// libraries mapped after it is gone. Without a graphics device node OpenGL cannot run on a GPU;
// with one, an earlier run on the same display may have found it on the CPU and left its
// verdict in a file, which holds for a week (drivers change). A verdict file that is damaged,
// of another display or too old is ignored.
class RendererVerdict {
public:
    // `display` names where the window opens (video driver and display); `file` empty keeps no
    // verdict. `devices` is the folder of device nodes.
    RendererVerdict(std::filesystem::path file, std::string display, std::filesystem::path devices = "/dev");

    // Why the software renderer is to be used without trying OpenGL; empty when OpenGL is worth a try.
    std::string SoftwareReason() const;
    // OpenGL was found to run on the CPU here (`rasteriser` names it): kept for later runs.
    void RecordCpuOpenGl(const std::string& rasteriser) const;

    static constexpr auto lifetime = std::chrono::hours(24 * 7);

private:
    bool Remembered() const;

    std::filesystem::path file;
    bool graphicsDevice = false;
    // The display and the device nodes: a verdict holds only where both are the same.
    std::string key;
};

}  // namespace sugarloop
