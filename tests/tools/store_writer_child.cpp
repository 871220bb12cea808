// Started by the store crash test: writes to a SqliteStore as fast as it can
// and reports each write on stdout only after it returned as stored, until the
// test kills it.
//   store_writer_child DB FIRST_INDEX
// Writes "k<i>" = i for i = FIRST_INDEX, FIRST_INDEX + 1, ... and after every
// third one a batch of "pairA<i>" = i and "pairB<i>" = i. Prints "k <i>" or
// "b <i>" per committed write.
#include "engine/save/sqlite_store.h"

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <unistd.h>

namespace {

void report(char kind, int index) {
    char line[32];
    int length = std::snprintf(line, sizeof line, "%c %d\n", kind, index);
    const char* at = line;
    while (length > 0) {
        ssize_t written = write(STDOUT_FILENO, at, static_cast<std::size_t>(length));
        if (written < 0 && errno == EINTR) continue;
        if (written <= 0) std::exit(6);
        at += written;
        length -= static_cast<int>(written);
    }
}

} // namespace

int main(int argc, char** argv) {
    if (argc != 3) {
        std::fprintf(stderr, "usage: store_writer_child DB FIRST_INDEX\n");
        return 2;
    }
    std::string message;
    auto store = engine::SqliteStore::open(argv[1], &message);
    if (!store) {
        std::fprintf(stderr, "store_writer_child: %s\n", message.c_str());
        return 3;
    }
    if (!message.empty()) {
        std::fprintf(stderr, "store_writer_child: the store was damaged at open: %s\n", message.c_str());
        return 4;
    }
    for (int i = std::atoi(argv[2]);; ++i) {
        const std::string number = std::to_string(i);
        if (!store->setInt("k" + number, i)) {
            std::fprintf(stderr, "store_writer_child: %s\n", store->lastError().c_str());
            return 5;
        }
        report('k', i);
        if (i % 3 != 2) continue;
        auto batch = store->batch();
        store->setInt("pairA" + number, i);
        store->setInt("pairB" + number, i);
        if (!batch.commit()) {
            std::fprintf(stderr, "store_writer_child: %s\n", store->lastError().c_str());
            return 5;
        }
        report('b', i);
    }
}
