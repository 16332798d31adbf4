/*
 * Tells from the graphics device nodes and a small text file whether OpenGL should be skipped. The
 * constructor lists the nodes once and folds them into the key. SoftwareReason answers from that
 * snapshot and reads the file only when there is a node. RecordCpuOpenGl writes the same key back,
 * so a later run matches only when it builds an equal one.
 */
#include "platform/sdl/RendererVerdict.h"

#include <algorithm>
#include <fstream>
#include <vector>

#include <spdlog/spdlog.h>

namespace sugarloop {

namespace {
constexpr std::string_view header = "sugarloop renderer verdict 1";

// The nodes through which a GPU is reached: DRM cards and render nodes, NVIDIA's own.
std::vector<std::string> GraphicsNodes(const std::filesystem::path& devices) {
    std::vector<std::string> nodes;
    // A missing "dri" folder sets this error and gives an empty range, so it counts as no nodes
    // instead of throwing.
    std::error_code error;
    for (const auto& entry : std::filesystem::directory_iterator(devices / "dri", error)) {
        const std::string name = entry.path().filename().string();
        if (name.starts_with("renderD") || name.starts_with("card")) nodes.push_back("dri/" + name);
    }
    if (std::filesystem::exists(devices / "nvidiactl", error)) nodes.emplace_back("nvidiactl");
    // Directory order is unspecified; without sorting, the same nodes could give another key in
    // the next run.
    std::sort(nodes.begin(), nodes.end());
    return nodes;
}
}  // namespace

RendererVerdict::RendererVerdict(std::filesystem::path file, std::string display, std::filesystem::path devices)
    : file(std::move(file)), key(std::move(display)) {
    // The key is written as one line and read back with getline, so a newline inside it would keep
    // it from ever matching.
    std::replace(key.begin(), key.end(), '\n', ' ');
    const std::vector<std::string> nodes = GraphicsNodes(devices);
    graphicsDevice = !nodes.empty();
    for (const std::string& node : nodes) key += " " + node;
}

std::string RendererVerdict::SoftwareReason() const {
    if (!graphicsDevice) return "no graphics device";
    if (Remembered()) return "OpenGL ran on the CPU here before (" + file.string() + ")";
    return {};
}

bool RendererVerdict::Remembered() const {
    if (file.empty()) return false;
    std::error_code error;
    const auto written = std::filesystem::last_write_time(file, error);
    // A missing file ends here too, through `error`.
    if (error || std::filesystem::file_time_type::clock::now() - written > lifetime) return false;
    std::ifstream in(file);
    std::string first, display;
    // The third line, the rasteriser's name, is not compared.
    return std::getline(in, first) && first == header && std::getline(in, display) && display == key;
}

void RendererVerdict::RecordCpuOpenGl(const std::string& rasteriser) const {
    if (file.empty()) return;
    // Written whole under another name first, so a run that stops half-way leaves no torn verdict.
    const std::filesystem::path partial = file.string() + ".partial";
    {
        // The inner block closes the stream before the file is renamed.
        std::ofstream out(partial, std::ios::trunc);
        out << header << "\n" << key << "\n" << rasteriser << "\n";
        if (!out.flush()) {
            spdlog::warn("could not keep the renderer verdict in {}", file.string());
            return;
        }
    }
    std::error_code error;
    std::filesystem::rename(partial, file, error);
    if (error) spdlog::warn("could not keep the renderer verdict in {}: {}", file.string(), error.message());
}

}  // namespace sugarloop
