/*
 * Creates and deletes temporary test files, whose names join the process id with an atomic counter
 * so that parallel tests do not collide.
 */
#include "core/token_test_support.h"

#include <atomic>
#include <filesystem>
#include <fstream>

#include <unistd.h>

namespace token_test {

TempFile::TempFile(const std::string& bytes) {
    static std::atomic<int> counter{0};
    filePath = (std::filesystem::temp_directory_path() /
             ("kelvo_tokens_" + std::to_string(getpid()) + "_" + std::to_string(counter++) + ".txt"))
                .string();
    // Binary mode writes line ends unchanged; the file is flushed and closed when the constructor
    // returns.
    std::ofstream file(filePath, std::ios::binary);
    file.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

TempFile::~TempFile() { std::filesystem::remove(filePath); }

}  // namespace token_test
