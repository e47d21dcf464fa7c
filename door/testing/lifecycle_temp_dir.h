/*
 * Creates a uniquely named directory under the system's temporary path and gives tests whole-file
 * reads and writes by bare name inside it.
 */
#pragma once
// A fresh directory for a test's files, removed with everything in it at the end.

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <string_view>

class LifecycleTempDir
{
  public:
    LifecycleTempDir()
    {
        // mkdtemp replaces the X's in place, so the pattern must be a writable string.
        std::string pattern =
            (std::filesystem::temp_directory_path() / "scrivlet-life-XXXXXX").string();
        // When this fails path_ stays empty, and the destructor then removes nothing.
        if (::mkdtemp(pattern.data()) != nullptr)
            path_ = pattern + "/";
    }
    ~LifecycleTempDir()
    {
        // The error_code overload keeps a failed removal from throwing out of the destructor.
        std::error_code error;
        if (!path_.empty())
            std::filesystem::remove_all(path_, error);
    }
    // A copy would remove the directory while the other object still uses it.
    LifecycleTempDir(const LifecycleTempDir&) = delete;
    LifecycleTempDir& operator=(const LifecycleTempDir&) = delete;

    // The directory, ending in "/".
    const std::string& path() const { return path_; }
    std::string file(const std::string& name) const { return path_ + name; }
    void write(const std::string& name, std::string_view content) const
    {
        std::ofstream out(file(name), std::ios::binary);
        out.write(content.data(), static_cast<std::streamsize>(content.size()));
    }
    std::string read(const std::string& name) const
    {
        // A file that cannot be opened reads as an empty string.
        std::ifstream in(file(name), std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), {});
    }
    bool exists(const std::string& name) const { return std::filesystem::exists(file(name)); }

  private:
    std::string path_;
};
