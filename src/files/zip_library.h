// libzip, loaded the first time a package is built or read rather than when
// the program starts, so the start does not load it and the libraries it
// brings (OpenSSL's libcrypto, bzip2). Each function keeps its name and its
// exact type from <zip.h>.
#pragma once

#include <QString>
#include <zip.h>

namespace quilla {

// The libzip functions the package archive uses.
#define QUILLA_ZIP_FUNCTIONS(X)                                                                                \
    X(zip_close) X(zip_discard) X(zip_error_code_zip) X(zip_error_fini) X(zip_error_init) X(zip_error_strerror) \
    X(zip_fclose) X(zip_file_add) X(zip_file_get_error) X(zip_file_get_external_attributes) X(zip_fopen_index) \
    X(zip_fread) X(zip_get_error) X(zip_get_name) X(zip_get_num_entries) X(zip_open_from_source)                \
    X(zip_set_file_compression) X(zip_source_buffer) X(zip_source_buffer_create) X(zip_source_close)           \
    X(zip_source_error) X(zip_source_file_create) X(zip_source_free) X(zip_source_is_deleted)                   \
    X(zip_source_keep) X(zip_source_open) X(zip_source_read) X(zip_source_stat) X(zip_stat_index)               \
    X(zip_stat_init)

struct ZipLibrary {
#define QUILLA_ZIP_FUNCTION_POINTER(name) decltype(&::name) name = nullptr;
    QUILLA_ZIP_FUNCTIONS(QUILLA_ZIP_FUNCTION_POINTER)
#undef QUILLA_ZIP_FUNCTION_POINTER
};

// libzip's functions, loaded on the first call; nullptr, with a short
// description of the problem for the program's message, when the library
// cannot be loaded or lacks one of them. A table once loaded stays for the
// rest of the program. For the program's one (user interface) thread.
const ZipLibrary* zipLibrary(QString* problem = nullptr);

// Where zipLibrary looks: the library's name and major version as QLibrary
// takes them, "zip" and 4 unless told. Tests name a library that is not there
// to see the program without libzip; the next zipLibrary() looks there.
void setZipLibraryName(const QString& name, int version);

}  // namespace quilla
