# The product's facts, kept once in product.json at the top of the tree:
# KAVRI_PRODUCT_NAME, KAVRI_VERSION, KAVRI_IDENTIFIER. Included before
# project(), which takes its version from here.
set(KAVRI_PRODUCT_FILE "${CMAKE_CURRENT_LIST_DIR}/../product.json")
file(READ "${KAVRI_PRODUCT_FILE}" kavri_product_json)
string(JSON KAVRI_PRODUCT_NAME GET "${kavri_product_json}" productName)
string(JSON KAVRI_VERSION GET "${kavri_product_json}" version)
string(JSON KAVRI_IDENTIFIER GET "${kavri_product_json}" identifier)
set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS "${KAVRI_PRODUCT_FILE}")
