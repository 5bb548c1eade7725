# Copies the files of the folder FROM into the folder TO, keeping the subfolders: a file is copied when it is
# missing in TO or older than its source, and keeps its source's time. A file changed in TO after the copy
# is newer than its source and stays as it is.
# Usage: cmake -DFROM=SOURCE -DTO=TARGET -P copy_newer.cmake
file(GLOB_RECURSE files RELATIVE "${FROM}" "${FROM}/*")
foreach(file IN LISTS files)
    set(target "${TO}/${file}")
    # IS_NEWER_THAN is also true when either file is missing or both have the same time.
    if(NOT EXISTS "${target}" OR ("${FROM}/${file}" IS_NEWER_THAN "${target}" AND
                                   NOT "${target}" IS_NEWER_THAN "${FROM}/${file}"))
        get_filename_component(folder "${target}" DIRECTORY)
        file(COPY "${FROM}/${file}" DESTINATION "${folder}")
    endif()
endforeach()
