#pragma once
// An open main dictionary: the file, its header and a code reader over its code stream. The
// dictionary is never loaded into memory; a lookup seeks straight to its word's bucket.

#include "spell/byte_reader.h"
#include "spell/code_stream.h"
#include "spell/dictionary_header.h"
#include "spell/spell_engine.h"

#include <array>
#include <string>

enum class DictionaryStatus {
    available,     // opened (created empty just now if it did not exist)
    damaged,       // opened, but shorter than its header: no word can be looked up in it
    not_available, // could neither be opened nor created
};

enum class MissingDictionary {
    create_empty, // the door: a dictionary that does not exist is created empty and used
    leave_absent, // the importer: a dictionary is never created
};

class DictionaryFile {
public:
    DictionaryFile(const SpellEngine& engine, MissingDictionary missing);
    DictionaryFile(const DictionaryFile&) = delete;
    DictionaryFile& operator=(const DictionaryFile&) = delete;

    DictionaryStatus status() const { return status_; }
    DictionaryHeader header() const { return decode_header({head_.data(), head_.size()}); }
    CodeReader& codes() { return codes_; }
    // A read error met so far (errno), 0 when none.
    int read_error() const { return bytes_.error(); }
    // The open file's descriptor (-1 when it is not available), for telling files apart.
    int descriptor() const { return file_.fd(); }

    // Positions the code reader at the first record of a bucket and gives the bucket's word count;
    // 0 words for an empty bucket, an unusable one, or a file that is not available.
    int64_t seek_bucket(int bucket);

    struct BucketPlace {
        int64_t first_code = 0; // index of its first code in the code stream
        int64_t words = 0;      // 0: nothing to read (empty, unusable, or no file)
    };
    // Where a bucket's records begin and how many there are, as seek_bucket reads them.
    BucketPlace bucket_place(int bucket) const;

private:
    FileHandle file_;
    DictionaryStatus status_ = DictionaryStatus::not_available;
    ByteReader bytes_;
    CodeReader codes_;
    std::array<char, dictionary_header_size> head_{}; // missing bytes of a short file stay zero
};

// Creates an empty dictionary (5408 zero bytes) where none exists, with the usual read and write
// permissions less the umask. An existing file is never touched; finding one counts as success.
bool create_empty_dictionary(const std::string& path, std::string& error);

// Opens and closes the dictionary (creating it empty when it does not exist), so that a caller
// can say once whether it is there.
DictionaryStatus probe_dictionary(const SpellEngine& engine);
