// The product's constants that the page shows or sends, taken from
// product.json at the top of the tree, where the host and the packages read
// them too. Named imports, so only these four reach the bundle.

import { makerAddress, makerHost, productName, version } from "../../product.json";

export const PRODUCT_NAME = productName;
export const PRODUCT_VERSION = version;

/** The maker's web host: the footer link's text and the host of its address. */
export const MAKER_HOST = makerHost;
export const MAKER_ADDRESS = makerAddress;
