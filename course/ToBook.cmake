# Turns one course book from UTF-8 text into the GB2312 file with CR LF line ends
# that the tutor reads.  Usage:
#   cmake -DIN=<book.txt> -DOUT=<QubBook.nnn> -P ToBook.cmake
# iconv rejects every character that GB2312 lacks, and the build stops there.
if(NOT IN OR NOT OUT)
  message(FATAL_ERROR "ToBook.cmake needs IN and OUT")
endif()
set(tmp "${OUT}.part")
execute_process(
  COMMAND iconv -f UTF-8 -t GB2312 "${IN}"
  COMMAND sed "s/$/\r/"
  OUTPUT_FILE "${tmp}"
  ERROR_VARIABLE err
  RESULTS_VARIABLE rcs)
foreach(rc ${rcs})
  if(NOT rc EQUAL 0)
    file(REMOVE "${tmp}")
    message(FATAL_ERROR "${IN}: cannot convert to GB2312 (${rcs}): ${err}")
  endif()
endforeach()
file(RENAME "${tmp}" "${OUT}")
