# MORVALET_VERSION_DATE, YYYY-MM-DD, as seconds since 1970-01-01 00:00:00
# UTC in MORVALET_VERSION_EPOCH: the day counted in the proleptic Gregorian
# calendar, with the year starting in March so that a leap day comes last.
set(digit "[0-9]")
if(NOT MORVALET_VERSION_DATE MATCHES
   "^(${digit}${digit}${digit}${digit})-(${digit}${digit})-(${digit}${digit})$")
  message(FATAL_ERROR
            "MORVALET_VERSION_DATE is ${MORVALET_VERSION_DATE}, not YYYY-MM-DD")
endif()
set(year "${CMAKE_MATCH_1}")
set(month "${CMAKE_MATCH_2}")
set(day "${CMAKE_MATCH_3}")
# Without leading zeros, so that math() reads plain decimal numbers.
foreach(part IN ITEMS year month day)
  string(REGEX REPLACE "^0+([0-9])" "\\1" ${part} "${${part}}")
endforeach()
if(month LESS_EQUAL 2)
  math(EXPR year "${year} - 1")
  math(EXPR month_from_march "${month} + 9")
else()
  math(EXPR month_from_march "${month} - 3")
endif()
math(EXPR era "${year} / 400")
math(EXPR year_of_era "${year} - ${era} * 400")
math(EXPR day_of_year "(153 * ${month_from_march} + 2) / 5 + ${day} - 1")
math(EXPR day_of_era "${year_of_era} * 365 + ${year_of_era} / 4 \
                      - ${year_of_era} / 100 + ${day_of_year}")
# 719468 days from 0000-03-01 to 1970-01-01.
math(EXPR MORVALET_VERSION_EPOCH
     "(${era} * 146097 + ${day_of_era} - 719468) * 86400")
