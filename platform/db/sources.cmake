brainlark_sources(platform
    connection.h connection.cpp
    recordset.h recordset.cpp
)
target_link_libraries(platform PUBLIC Qt6::Sql)
