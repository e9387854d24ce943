# Run at install time (from Install.cmake): writes the man page gzipped, with
# the folders of the prefix installed under, which a package build only
# knows now. In: _ts_page_in, _ts_datadir, _ts_page_out.
file(READ "${_ts_page_in}" _ts_page)
string(REPLACE "@TRACESPELL_INSTALLED_DATADIR@" "${_ts_datadir}" _ts_page "${_ts_page}")
get_filename_component(_ts_dir "${_ts_page_out}" DIRECTORY)
file(MAKE_DIRECTORY "${_ts_dir}")
string(RANDOM LENGTH 8 _ts_tag)
set(_ts_tmp "${_ts_dir}/.tracespell.6.${_ts_tag}")
file(WRITE "${_ts_tmp}" "${_ts_page}")
message(STATUS "Installing: ${_ts_page_out}")
execute_process(COMMAND gzip -9nc INPUT_FILE "${_ts_tmp}" OUTPUT_FILE "${_ts_page_out}" COMMAND_ERROR_IS_FATAL ANY)
file(REMOVE "${_ts_tmp}")
