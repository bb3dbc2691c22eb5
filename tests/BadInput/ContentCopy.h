#pragma once

#include "Engine/Content/Content.h"
#include "Engine/Files/FileSystem.h"
#include "Engine/Files/TemporaryFolder.h"

#include <filesystem>
#include <fstream>
#include <string>

namespace BadInput
{

// A private copy of the shipped content folder, whose files a case may replace; while the copy lives,
// Engine::Content reads from it. Restore puts a shipped file's text back.
class ContentCopy
{
public:
    ContentCopy() : _shipped(Engine::Content::Root())
    {
        std::filesystem::copy(_shipped, Path(), std::filesystem::copy_options::recursive);
        Engine::Content::SetRoot(Path());
    }

    ~ContentCopy() { Engine::Content::ResetRoot(); }

    ContentCopy(const ContentCopy&) = delete;
    ContentCopy& operator=(const ContentCopy&) = delete;

    // The copy's root, named "Content" inside Folder(): an executable placed in Folder() finds it.
    std::string Path() const { return _folder.File("Content"); }
    const std::string& Folder() const noexcept { return _folder.Path(); }
    const std::string& Shipped() const noexcept { return _shipped; }
    std::string ShippedText(const std::string& relative) const
    {
        return Engine::Files::ReadAllText(_shipped + "/" + relative);
    }

    void Write(const std::string& relative, const std::string& text) const
    {
        std::ofstream(Path() + "/" + relative, std::ios::binary | std::ios::trunc) << text;
    }
    void Remove(const std::string& relative) const { std::filesystem::remove(Path() + "/" + relative); }
    void Restore(const std::string& relative) const { Write(relative, ShippedText(relative)); }

private:
    Engine::Files::TemporaryFolder _folder{"huestack-content"};
    std::string _shipped;
};

} // namespace BadInput
