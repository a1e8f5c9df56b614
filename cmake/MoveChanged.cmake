# Moves the files under FROM to TO, but leaves alone those that would not change, so that nothing is rebuilt for them.

file(GLOB_RECURSE files RELATIVE "${FROM}" "${FROM}/*")
foreach(file IN LISTS files)
    cmake_path(GET file PARENT_PATH folder)
    file(MAKE_DIRECTORY "${TO}/${folder}")
    file(COPY_FILE "${FROM}/${file}" "${TO}/${file}" ONLY_IF_DIFFERENT)
endforeach()
file(REMOVE_RECURSE "${FROM}")
