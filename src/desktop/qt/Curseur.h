#pragma once
// The hand shown while the operator drags onto the room: the cursor file of
// the program's folder, or the standard hand when it is missing or unreadable.
#include <QCursor>
#include <filesystem>

namespace melo::bureau {

QCursor CurseurMain(const std::filesystem::path& fichier);

}  // namespace melo::bureau
