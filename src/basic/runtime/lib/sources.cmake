# The runtime library of pure functions; the engine and its tests build these sources.
set(ZUVBASIC_RUNTIME_LIB_SOURCES
    ${CMAKE_CURRENT_LIST_DIR}/errors.cpp
    ${CMAKE_CURRENT_LIST_DIR}/decimal_digits.cpp
    ${CMAKE_CURRENT_LIST_DIR}/decimal.cpp
    ${CMAKE_CURRENT_LIST_DIR}/finance.cpp
    ${CMAKE_CURRENT_LIST_DIR}/number_text.cpp
    ${CMAKE_CURRENT_LIST_DIR}/text_to_number.cpp
    ${CMAKE_CURRENT_LIST_DIR}/rounding.cpp
    ${CMAKE_CURRENT_LIST_DIR}/utf8.cpp
    ${CMAKE_CURRENT_LIST_DIR}/strings.cpp
    ${CMAKE_CURRENT_LIST_DIR}/like.cpp
    ${CMAKE_CURRENT_LIST_DIR}/format_number.cpp
    ${CMAKE_CURRENT_LIST_DIR}/format_named.cpp
    ${CMAKE_CURRENT_LIST_DIR}/format_date.cpp
    ${CMAKE_CURRENT_LIST_DIR}/calendar.cpp
    ${CMAKE_CURRENT_LIST_DIR}/datetime.cpp
    ${CMAKE_CURRENT_LIST_DIR}/date_text.cpp)
