#pragma once

#include <memory>
#include <string>

struct GLFWwindow;

namespace vantrel::engine {
class ResourceManager;
}  // namespace vantrel::engine

namespace quillmere::workbench {

// The game's services without its engine thread or its states: the data folder, the sound
// system (silent without a device), a hidden window of the given size whose OpenGL context is
// current here, the fonts, the engine object the widgets ask for, and the English texts. One
// at a time per process; everything goes again in reverse order. Throws WorkbenchError when the
// data folder cannot be read or no window can be opened (no X server: run under xvfb-run).
class HeadlessGame {
  public:
    HeadlessGame(const std::string& dataFolder, int width, int height);
    HeadlessGame(const HeadlessGame&) = delete;
    HeadlessGame& operator=(const HeadlessGame&) = delete;
    ~HeadlessGame();

    const std::shared_ptr<vantrel::engine::ResourceManager>& resources() const {
        return resources_;
    }
    int width() const { return width_; }
    int height() const { return height_; }

  private:
    void openWindow();
    // Takes down what the constructor made, in the reverse order; the window last.
    void takeDown();
    void closeWindow();

    int width_;
    int height_;
    std::shared_ptr<vantrel::engine::ResourceManager> resources_;
    GLFWwindow* window_ = nullptr;
};

}  // namespace quillmere::workbench
